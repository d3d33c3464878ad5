#include "windows/openingwindow.h"

#include "ui_openingwindow.h"
#include "windows/centering.h"

#include <QCoreApplication>
#include <QHideEvent>

namespace
{
const QEvent::Type kReleaseBuffer = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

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

// Hidden, the window would keep its buffer on the X server (some 1.5 MiB of shared
// memory) for the rest of the program, though after Start it is seldom shown again.
// It gives the buffer back once the hiding is done; showing it makes a new one.
void openingWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        QCoreApplication::postEvent(this, new QEvent(kReleaseBuffer));
}

void openingWindow::customEvent(QEvent *event)
{
    if (event->type() == kReleaseBuffer && isHidden() && testAttribute(Qt::WA_WState_Created))
        destroy();
    QMainWindow::customEvent(event);
}
