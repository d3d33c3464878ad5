#pragma once
// What the in-process benchmarks do before they measure: the tutor shown as the learner
// reaches it, its form built, Start clicked, the main window on screen.
#include "core/scheduler.h"
#include "korvelin/formbyname.h"
#include "korvelin/korvelin.h"
#include "korvelin_form.h"
#include "windows/openingwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

namespace kvbench
{

// Builds w's form and finds it in form, clicks Start as the learner does (the main
// window shows, the opening window closes) and waits, at most 5 s, until the main window
// is exposed and has painted. The guided demo's steps are dropped from the recording
// scheduler: they are part of no figure.
inline void openMainWindow(korvelin &w, Ui_korvelin &form)
{
    w.finishConstruction();
    kv::findForm(w, form);
    w.findChild<openingWindow *>()->findChild<QPushButton *>(QStringLiteral("startQuorvik"))->click();
    QElapsedTimer exposed;
    exposed.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && exposed.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    kv::Scheduler::instance().clear();
}

} // namespace kvbench
