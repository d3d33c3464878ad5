/*
 * Builds the Explore the World window from its form, with the exit button hiding it.
 */
#include "windows/exploreworld.h"

#include "platform/centering.h"
#include "ui_exploreworld.h"

exploreWorld::exploreWorld(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_exploreWorld>();
    ui->setupUi(this);
    // setupUi has given the window its size by now; centring follows, as it measures that size.
    setFixedSize(width(), height());
    centerScreen();
    connect(ui->etwExitButton, &QAbstractButton::clicked, this, &QWidget::hide);
}

exploreWorld::~exploreWorld() = default;

void exploreWorld::centerScreen()
{
    kv::centerOnScreen(this);
}

#include "moc_exploreworld.cpp"
