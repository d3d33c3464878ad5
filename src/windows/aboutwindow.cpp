/*
 * Builds the About window from its form and centres it.
 */
#include "windows/aboutwindow.h"

#include "platform/centering.h"
#include "ui_aboutwindow.h"

aboutWindow::aboutWindow(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_aboutWindow>();
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
    connect(ui->awExitButton, &QAbstractButton::clicked, this, &QWidget::hide);
}

// Defined here, where Ui_aboutWindow is a complete type, as unique_ptr needs that to delete it.
aboutWindow::~aboutWindow() = default;

void aboutWindow::centerScreen()
{
    kv::centerOnScreen(this);
}

#include "moc_aboutwindow.cpp"
