#include "windows/openingwindow.h"

#include "platform/centering.h"
#include "ui_openingwindow.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QPushButton>

namespace
{
const QEvent::Type kReleaseBuffer = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

openingWindow::openingWindow(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_openingWindow>();
    ui->setupUi(this);
    setFixedSize(width(), height());
    centerScreen();

    const auto clicked = &QAbstractButton::clicked;
    for (QPushButton *b : {ui->startQuorvik, ui->instructionsForMG, ui->owExploreTheWorld, ui->owAboutButton,
                           ui->owInstructionsForSE, ui->owExitPushButton})
        connect(b, &QAbstractButton::pressed, this, &openingWindow::buttonPressed);
    // The main window is shown before this one closes: closed while the main window is
    // hidden, the opening window would end the program.
    connect(ui->startQuorvik, clicked, this, &openingWindow::startRequested);
    connect(ui->startQuorvik, clicked, this, &QWidget::close);
    connect(ui->owExitPushButton, clicked, this, &QWidget::close);
    const struct {
        QPushButton *button;
        void (openingWindow::*request)();
    } help[] = {{ui->instructionsForMG, &openingWindow::instructionsRequested},
                {ui->owInstructionsForSE, &openingWindow::selfExploreRequested},
                {ui->owExploreTheWorld, &openingWindow::exploreWorldRequested},
                {ui->owAboutButton, &openingWindow::aboutRequested}};
    for (const auto &h : help) {
        connect(h.button, clicked, this, [this, request = h.request] {
            lower();
            emit(this->*request)();
        });
    }
}

openingWindow::~openingWindow() = default;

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

#include "moc_openingwindow.cpp"
