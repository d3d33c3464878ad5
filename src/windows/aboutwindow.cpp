#include "aboutwindow.h"

#include "centering.h"
#include "ui_aboutwindow.h"

aboutWindow::aboutWindow(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_aboutWindow;
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
}

aboutWindow::~aboutWindow()
{
    delete ui;
}

void aboutWindow::centerScreen()
{
    kv::centerOnScreen(this);
}
