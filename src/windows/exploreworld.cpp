#include "exploreworld.h"

#include "centering.h"
#include "ui_exploreworld.h"

exploreWorld::exploreWorld(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_exploreWorld;
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
}

exploreWorld::~exploreWorld()
{
    delete ui;
}

void exploreWorld::centerScreen()
{
    kv::centerOnScreen(this);
}
