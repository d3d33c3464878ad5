// The tutor window of a test executable, its bare form and its web views (testsupport.h).
#include "testsupport.h"

#include "korvelin/webviews.h"
#include "web/remoteweb.h"

#include <QLayout>
#include <memory>

namespace kvtest
{

namespace
{
std::unique_ptr<korvelin> theWindow;
std::unique_ptr<BareForm> theBareForm;

void releaseBoth()
{
    theBareForm.reset();
    theWindow.reset();
}
} // namespace

korvelin &window()
{
    if (!theWindow) {
        setWindowRelease(&releaseBoth);
        theWindow = std::make_unique<korvelin>();
        theWindow->finishConstruction();
        // Showing would lay the window out; most tests never show it, and until then the
        // central widget is 100 x 30 and childAt() finds nothing beyond that corner.
        theWindow->layout()->activate();
    }
    return *theWindow;
}

korvelin &windowWithDragAndDrop()
{
    korvelin &w = window();
    if (!w.isVisible()) {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("the tutor window was not exposed");
    }
    if (!Access::ui(w)->frame_2->isVisible())
        w.showDragAndDrop();
    return w;
}

BareForm &bareForm()
{
    if (!theBareForm) {
        setWindowRelease(&releaseBoth);
        theBareForm = std::make_unique<BareForm>();
    }
    return *theBareForm;
}

bool loadWebModule(Ui_korvelin &ui)
{
    return kv::webViews(ui) != nullptr;
}

kv::RemoteWebView *webView(QWidget *view)
{
    return qobject_cast<kv::RemoteWebView *>(view);
}

int pixelsOf(const kv::RemoteWebView *view, QColor colour)
{
    const QImage frame = view->frame();
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            count += colour.isValid() ? line[x] == colour.rgba() : qAlpha(line[x]) != 0;
    }
    return count;
}

} // namespace kvtest
