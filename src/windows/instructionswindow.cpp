#include "windows/instructionswindow.h"

#include "instructions_form.h"
#include "platform/centering.h"
#include "platform/scrollfit.h"
#include "windows/instructionsmap.h"

#include <QMouseEvent>

matchGame::matchGame(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_matchGame>();
    ui->setupUi(this);
    setFixedSize(width(), height());
    // On a screen too small for the window (a netbook, a laptop with a panel) Close
    // Window, the details boxes and the foot of every tab would lie below its edge; the
    // content scrolls inside the usable area instead, as the main window's does.
    kv::scrollWhereTooLarge(this, size());
    centerScreen();
    // The form stacks the Map tab's frames in creation order, which buries the small
    // frames of the top bar and the keyboard under the larger frames made after them.
    // The picture goes to the bottom and the small frames on top, so a click on one
    // reaches it rather than the frame around it.
    ui->map->lower();
    for (QLabel *Ui_matchGame::*frame : kv::kMapFramesRaised)
        (ui.get()->*frame)->raise();
    connect(ui->mgExitButton, &QAbstractButton::clicked, this, &QWidget::hide);
}

matchGame::~matchGame() = default;

void matchGame::centerScreen()
{
    kv::centerOnScreen(this);
}

// Presses on the pictures and frames reach the window, as labels take none. The frame
// under the mouse is the topmost one at the cursor on the visible tab, so at most one
// help text is written, and only into the display of that frame's tab.
void matchGame::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    for (const kv::HelpFrame &h : kv::kHelpFrames) {
        QLabel *frame = ui.get()->*h.frame;
        QLabel *also = h.alsoFrame ? ui.get()->*h.alsoFrame : nullptr;
        if (frame->underMouse() || (also && also->underMouse()))
            (h.tab == kv::HelpTab::Map ? ui->mgDisplay : ui->displayQ)->setText(QString::fromUtf8(h.text));
    }
}

#include "moc_instructionswindow.cpp"
