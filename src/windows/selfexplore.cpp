/*
 * Builds the Self-Explore window from its form and centres it at a fixed size.
 */
#include "windows/selfexplore.h"

#include "platform/centering.h"
#include "ui_selfexplore.h"

selfExplore::selfExplore(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_selfExplore>();
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();
    // Hiding keeps the window object and its widgets for the next showing.
    connect(ui->seExitbutton, &QAbstractButton::clicked, this, &QWidget::hide);
}

selfExplore::~selfExplore() = default;

void selfExplore::centerScreen()
{
    kv::centerOnScreen(this);
}

#include "moc_selfexplore.cpp"
