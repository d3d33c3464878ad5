/*
 * Builds the Instructions window from its form and centres it.
 */
#include "matchgame.h"

#include "centering.h"
#include "ui_matchgame.h"

matchGame::matchGame(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_matchGame;
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
}

matchGame::~matchGame()
{
    // A plain object outside Qt's parent ownership.
    delete ui;
}

void matchGame::centerScreen()
{
    kv::centerOnScreen(this);
}
