#include "selfexplore.h"

#include "centering.h"
#include "ui_selfexplore.h"

selfExplore::selfExplore(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_selfExplore;
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
}

selfExplore::~selfExplore()
{
    delete ui;
}

void selfExplore::centerScreen()
{
    kv::centerOnScreen(this);
}
