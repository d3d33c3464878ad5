#include "openingwindow.h"

#include "centering.h"
#include "ui_openingwindow.h"

openingWindow::openingWindow(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_openingWindow;
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
}

openingWindow::~openingWindow()
{
    delete ui;
}

void openingWindow::centerScreen()
{
    kv::centerOnScreen(this);
}
