// The appearance operations the start-up relies on: display modes and the special-key
// repaint, hover size, the animation switch, the options panel with its Drag and
// Drop window and web view controls, the start-up animations and the GIF stretch.
#include "korvelin/webviews.h"
#include "scenes.h"
#include "testsupport.h"
#include "web/remoteweb.h"

#include <QMovie>

namespace
{

// isHidden() reads the label's own state, not whether it is on the screen, so it gives an answer
// in a window that is never shown, where isVisible() would be false throughout. An empty list
// passes.
bool allShown(const QList<QLabel *> &labels)
{
    for (QLabel *l : labels)
        if (l->isHidden())
            return false;
    return true;
}

// Not the opposite of allShown: a list with some labels shown and some hidden fails both, so a
// mode that reaches just a part of a list is caught whichever state is expected.
bool allHidden(const QList<QLabel *> &labels)
{
    for (QLabel *l : labels)
        if (!l->isHidden())
            return false;
    return true;
}

// The colour fragments as they stand.
kvtest::Scene::Colours colours(const korvelin &w)
{
    const kv::Appearance &look = kvtest::Access::look(w);
    // Filled by position: the values read back later as english, press and pressBackground are the
    // second, fourth and fifth. Swapping two of them would restore the wrong colours at the end of
    // a test.
    return {look.keyColorNormalKorvelin, look.keyColorNormalEnglish, look.bgColorNormal, look.kpColor,
            look.kpBackgroundColor};
}

// Gives 57 labels: the first through its form member, then displayNone1_2 to displayNone1_57 by
// name. findChild() returns null for a name it does not find and the callers dereference what they
// get, so the numbering must stay without gaps.
QList<QLabel *> phantoms()
{
    QList<QLabel *> out{kvtest::form().displayNone1};
    for (int k = 2; k <= 57; ++k)
        out << kvtest::window().findChild<QLabel *>(QString("displayNone1_%1").arg(k));
    return out;
}

// These nine go with the Korvelin letters: the modes must show them in Korvelin and Both and hide
// them in English.
QList<QLabel *> shiftAltGlyphs()
{
    Ui_korvelin &f = kvtest::form();
    return {f.labelAS1_2, f.labelAS2_2, f.labelAS3_2, f.labelAS4_2, f.labelAS5_2,
            f.labelAS6_2, f.labelAS7_2, f.labelAS8_2, f.labelAS9_2};
}

// Joins the names of the ticks that are shown, so a comparison with one name also proves the other
// three hidden. No tick gives an empty string and two give, for example, "checkRussian,checkBoth";
// neither equals a single name.
QString shownTick()
{
    Ui_korvelin &f = kvtest::form();
    QStringList shown;
    for (QLabel *tick : {f.checkNone, f.checkRussian, f.checkEnglish, f.checkBoth})
        if (!tick->isHidden())
            shown << tick->objectName();
    return shown.join(',');
}

// These are not direct children of frame_2, so they are checked one by one beside it: the state of
// the frame says nothing about theirs.
QList<QWidget *> dropGuides()
{
    Ui_korvelin &f = kvtest::form();
    return {f.area1,   f.area2,   f.area1_2, f.area2_2,   f.area2_3,
            f.area2_4, f.area2_5, f.area2_6, f.picArrow1, f.picArrow2};
}

} // namespace

// Qt Test runs the slots in the order of their declaration. They work on the window and form that
// kvtest hands out, so the slots that change colours record them first and paint them back at the
// end.
class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void displayModes();
    void displayModesResetTheGlyphSheets();
    void specialKeysFollowTheLegendColour();
    void hoverSize();
    void animationSwitch();
    void optionsPanelAndDragAndDropWindow();
    void addressLine();
    void mirrorViews();
    void startupAnimations();
    void gifStretchBehindTheKeyboard();
    void clearLablesRepaintsOnlyTheCells();
};

// The order of the modes matters, as each starts from what the one before left. None comes
// straight after Korvelin so that the Korvelin letters can be seen to stay shown beneath the
// covers.
void TestOptions::displayModes()
{
    korvelin &w = kvtest::window();
    w.displayKorvelin();
    QVERIFY(allShown(kvtest::Access::lists(w).qlab_2) && allHidden(kvtest::Access::lists(w).qlab_3) &&
            allShown(shiftAltGlyphs()) && allHidden(phantoms()));
    QCOMPARE(shownTick(), QString("checkRussian"));

    // None covers the tiles and leaves what lies beneath as it was.
    w.displayNone();
    QVERIFY(allShown(kvtest::Access::lists(w).qlab_2) && allHidden(kvtest::Access::lists(w).qlab_3) &&
            allShown(phantoms()));
    QCOMPARE(shownTick(), QString("checkNone"));

    // Coming from None, this also proves that a mode with letters takes the covers away again.
    w.displayEnglish();
    QVERIFY(allHidden(kvtest::Access::lists(w).qlab_2) && allShown(kvtest::Access::lists(w).qlab_3) &&
            allHidden(shiftAltGlyphs()) && allHidden(phantoms()));
    QCOMPARE(shownTick(), QString("checkEnglish"));

    // Coming from English, the Korvelin letters and the shift-alt glyphs have to be brought back
    // while the English ones stay.
    w.displayBoth();
    QVERIFY(allShown(kvtest::Access::lists(w).qlab_2) && allShown(kvtest::Access::lists(w).qlab_3) &&
            allShown(shiftAltGlyphs()) && allHidden(phantoms()));
    QCOMPARE(shownTick(), QString("checkBoth"));
}

// A glyph is given a foreign sheet first, so a mode that repaints can be told from one that just
// shows and hides. English must leave the red in place; Korvelin and Both must replace it.
void TestOptions::displayModesResetTheGlyphSheets()
{
    korvelin &w = kvtest::window();
    kvtest::Access::lists(w).qlab_2[0]->setStyleSheet(" color: red; ");
    w.displayEnglish(); // hides glyphs, leaves their sheets alone
    QCOMPARE(kvtest::Access::lists(w).qlab_2[0]->styleSheet(), QString(" color: red; "));
    w.displayKorvelin();
    for (QLabel *glyph : qAsConst(kvtest::Access::lists(w).qlab_2))
        QCOMPARE(glyph->styleSheet(), kvtest::Access::look(w).keyColorNormalKorvelin);
    // A glyph far down the list is marked this time, so a repaint that stopped early would leave
    // it red. The list needs at least 122 entries for this index.
    kvtest::Access::lists(w).qlab_2[121]->setStyleSheet(" color: red; ");
    w.displayBoth();
    QCOMPARE(kvtest::Access::lists(w).qlab_2[121]->styleSheet(), QString(" color: white; "));
}

// Goes the way a user does: the entry's text "red" becomes the fragment " color: red; ", and
// otherKeys then builds the sheets of the special keys from that fragment.
void TestOptions::specialKeysFollowTheLegendColour()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    // Taken before the click, since the click overwrites the English colour that has to be
    // restored.
    const kvtest::Scene::Colours start = colours(w);
    const QString typed = f.engTextBox->text();
    f.engTextBox->setText("red"); // the legend colour's own entry
    f.engGo->click();
    QCOMPARE(kvtest::Access::look(w).keyColorNormalEnglish, QString(" color: red; "));
    w.otherKeys();
    // Compared as exact text, blanks included. The borders show that just the colour part follows
    // the legend: both shift keys keep their blue border and alt its green one.
    const QList<QPair<QLabel *, QString>> sheets{
        {f.labelcapslock, " color: red; "},
        {f.labelSpacebar, " color: red; "},
        {f.labelEnter, " color: red; "},
        {f.labelShift_right, " color: red;  border:  2px  solid  blue; "},
        {f.labelShift_left, " color: red;  border:  2px  solid  blue; "},
        {f.alt, " color: red;   border:  2px  solid  green;"},
        {f.BackSpace1, " color: red; "},
        {f.tab1, " color: red; "},
        {f.underscore_left, " color: red; "},
        {f.underscore_right, " color: red; "},
    };
    for (const auto &s : sheets)
        QCOMPARE(s.first->styleSheet(), s.second);
    // The start's empty legend colour, which no entry gives.
    kvtest::Scene::paintedWith(w, start);
    // Painting the colours back is a separate matter from the text left in the entry, so that is
    // restored by hand.
    f.engTextBox->setText(typed);
}

// Big is chosen first and normal last, so the test proves both directions and leaves the normal
// size behind. The two lists name the fragments in the same order, which lets them be read side by
// side: 18 falls to 16, 20 to 17, 18 to 15.
void TestOptions::hoverSize()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    w.bigFont();
    QVERIFY(f.checkNormal->isHidden() && !f.checkBig->isHidden());
    const QStringList big{
        kvtest::Access::look(w).qLabFontSizeOver,     kvtest::Access::look(w).qLab_2FontSizeOver,
        kvtest::Access::look(w).qLab_2Font15SizeOver, kvtest::Access::look(w).qLab_2Font16SizeOver,
        kvtest::Access::look(w).qLab_2ASFontSizeOver, kvtest::Access::look(w).qLabASFontSizeOverSpecial};
    // The last fragment carries a position and a top offset as well as its font. The normal size
    // has neither, so switching back must replace the whole fragment and not just the number in
    // it.
    QCOMPARE(big, (QStringList{" font: 18pt 'arial unicode ms'; ", " font: 20pt 'arial unicode ms'; ",
                               " font: 18pt 'arial unicode ms'; ", " font: 18pt 'arial unicode ms'; ",
                               " font: 20pt 'arial unicode ms'; ",
                               " font: 17pt 'arial unicode ms'; position: relative; top:1px;    "}));
    w.normalFont();
    QVERIFY(!f.checkNormal->isHidden() && f.checkBig->isHidden());
    const QStringList normal{
        kvtest::Access::look(w).qLabFontSizeOver,     kvtest::Access::look(w).qLab_2FontSizeOver,
        kvtest::Access::look(w).qLab_2Font15SizeOver, kvtest::Access::look(w).qLab_2Font16SizeOver,
        kvtest::Access::look(w).qLab_2ASFontSizeOver, kvtest::Access::look(w).qLabASFontSizeOverSpecial};
    QCOMPARE(normal, (QStringList{" font: 16pt 'arial unicode ms'; ", " font: 17pt 'arial unicode ms'; ",
                                  " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; ",
                                  " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; "}));
}

void TestOptions::animationSwitch()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    for (int round = 0; round < 2; ++round) { // the side already chosen applies the same values again
        f.animationOff->click();
        QVERIFY(!kvtest::Access::walk(w).animationFlag);
        QCOMPARE(f.animationOn->styleSheet(), QString("color: black;"));
        QCOMPARE(f.animationOff->styleSheet(), QString("color: blue;"));
    }
    // Ends on the On side, which leaves the flag set for the slots that follow.
    f.animationOn->click();
    QVERIFY(kvtest::Access::walk(w).animationFlag);
    QCOMPARE(f.animationOn->styleSheet(), QString("color:  blue;"));
    QCOMPARE(f.animationOff->styleSheet(), QString("color: black;"));
}

// The flag, the button's caption and the window's parts must change together. They are checked
// after each of the three ways to close the window: the toggle button, the window's own button and
// closing the panel around it.
void TestOptions::optionsPanelAndDragAndDropWindow()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    const QList<QWidget *> windowParts =
        QList<QWidget *>{f.frame_2, f.forwardWebView, f.backWebView, f.closeDragAndDrop} + dropGuides();
    auto partsHidden = [&] {
        for (QWidget *p : windowParts)
            if (!p->isHidden())
                return false;
        return true;
    };
    // Needed beside partsHidden because a window that is half open must fail both checks.
    auto partsShown = [&] {
        for (QWidget *p : windowParts)
            if (p->isHidden())
                return false;
        return true;
    };

    f.options->click();
    QVERIFY(!f.frame->isHidden());
    QVERIFY(partsHidden());
    const QObjectList panel = f.frame->children();
    // A widget's children are kept in stacking order, the topmost last. The form as built ends
    // with dragAndDrop, so finding radioNone here shows that it was raised afterwards.
    QCOMPARE(panel.last(), static_cast<QObject *>(f.radioNone)); // the None choice lies on top

    f.dragAndDropButton->click();
    QVERIFY(kvtest::Access::look(w).dragAndDropFlag);
    QVERIFY(partsShown());
    QCOMPARE(f.dragAndDropButton->text(), QString("Less <"));
    f.dragAndDropButton->click();
    QVERIFY(!kvtest::Access::look(w).dragAndDropFlag);
    QVERIFY(partsHidden());
    QCOMPARE(f.dragAndDropButton->text(), QString("More >>>"));

    f.dragAndDropButton->click();
    f.closeDragAndDrop->click(); // its own Close Window closes it like "Less <"
    QVERIFY(!kvtest::Access::look(w).dragAndDropFlag);
    QVERIFY(partsHidden());
    QCOMPARE(f.dragAndDropButton->text(), QString("More >>>"));

    // Closing the panel closes the window with it.
    f.dragAndDropButton->click();
    f.closeX->click();
    QVERIFY(f.frame->isHidden());
    QVERIFY(partsHidden());
    QVERIFY(!kvtest::Access::look(w).dragAndDropFlag);
    QCOMPARE(f.dragAndDropButton->text(), QString("More >>>"));
    // The window was open when the panel closed, yet opening the panel again must not bring it
    // back.
    f.options->click();
    QVERIFY(!f.frame->isHidden() && f.frame_2->isHidden());
    f.closeX->click();
}

void TestOptions::addressLine()
{
    Ui_korvelin &f = kvtest::form();
    // The module has to be loaded before webView() is asked for the view behind the placeholder in
    // the form.
    QVERIFY(kvtest::loadWebModule());
    kv::RemoteWebView *view = kvtest::webView(f.webView);
    QVERIFY(!f.lineEdit->isEnabled());
    f.enableURL->click();
    QVERIFY(f.lineEdit->isEnabled());
    f.lineEdit->setText("about:blank"); // never a network address in a test
    // Set up before the click, so that a load which finishes during the click is still recorded.
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    f.urlGo->click();
    QVERIFY(!f.lineEdit->isEnabled());
    QCOMPARE(f.lineEdit->text(), QString("about:blank"));
    // wait() returns for a new signal and ignores those already recorded, so the list is looked at
    // first. Without that, an early finish would cost ten seconds and then fail.
    QVERIFY(!loaded.isEmpty() || loaded.wait(10000));
    // Polled, so the test does not depend on the address being set before loadFinished arrives.
    QTRY_COMPARE(view->url(), QUrl("about:blank"));
    f.urlGo->click(); // GO without Enable URL still loads what the line holds
    QVERIFY(!f.lineEdit->isEnabled());
}

// Forward hides the main view and shows the two mirrors, Back does the reverse. The page is loaded
// straight through the module, so the address line plays no part here.
void TestOptions::mirrorViews()
{
    Ui_korvelin &f = kvtest::form();
    QVERIFY(kvtest::loadWebModule());
    kv::RemoteWebView *view = kvtest::webView(f.webView);
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    kv::webModule()->load(view, QUrl("about:blank"));
    QVERIFY(!loaded.isEmpty() || loaded.wait(10000));
    QTRY_COMPARE(view->url(), QUrl("about:blank"));
    f.wvForward->click();
    QVERIFY(f.wvForward->isChecked() && !f.wvBack->isChecked());
    QVERIFY(f.webView->isHidden() && !f.webView_2->isHidden() && !f.webView_3->isHidden());
    QCOMPARE(kvtest::webView(f.webView_2)->url(), view->url());
    QCOMPARE(kvtest::webView(f.webView_3)->url(), view->url());
    // Read while the main view is hidden. Equal minimum and maximum sizes afterwards mean that
    // Back fixes the view at just this size, so a layout can neither grow nor shrink it.
    const QSize size = f.webView->size();
    f.wvBack->click();
    QVERIFY(f.wvBack->isChecked() && !f.wvForward->isChecked());
    QVERIFY(!f.webView->isHidden() && f.webView_2->isHidden() && f.webView_3->isHidden());
    QCOMPARE(f.webView->minimumSize(), size);
    QCOMPARE(f.webView->maximumSize(), size);
}

// Two files serve two labels each, english.gif and india.gif. The parent check holds for each
// label, so these must have a movie of their own and cannot share one.
void TestOptions::startupAnimations()
{
    Ui_korvelin &f = kvtest::form();
    const QList<QPair<QLabel *, QString>> expected{
        {f.tnSwirl1, "swirl1.gif"},
        {f.tnKittyWalk, "kittyWalk.gif"},
        {f.tnPulsingLight, "pulsingLight.gif"},
        {f.tnSnow, "snowSmall.gif"},
        {f.tnRain, "rain.gif"},
        {f.tnCandle, "candle.gif"},
        {f.tnDiscoBall, "discoBallSmall.gif"},
        {f.tnAnimatedLotus, "animatedLotus.gif"},
        {f.tnSheep, "bouncingSheepSmall.gif"},
        {f.imgEnglish, "english.gif"},
        {f.imgIndia, "india.gif"},
        {f.imgEnglish_2, "english.gif"},
        {f.imgIndia_2, "india.gif"},
        {f.tnGlassSwirl, "glassSwirlSmall.gif"},
        {f.tnLotusRays, "lotusRays.gif"},
        {f.tnTunnel, "tunnelSmall.gif"},
        {f.tnVortex, "vortexSmall.gif"},
        {f.tnTwist, "twistSmall.gif"},
        {f.resetArrow2, "setBack.gif"},
        {f.resetArrow1, "setForward.gif"},
    };
    for (const auto &e : expected) {
        QMovie *movie = e.first->movie();
        // Stops the test with the label's name before the null movie would be used below.
        QVERIFY2(movie, qPrintable(e.first->objectName()));
        QCOMPARE(movie->fileName(), ":/new/prefix1/" + e.second);
        QCOMPARE(movie->parent(), e.first); // goes with its label, not left to the end of the process
        // Each runs whenever its label can be seen; this window is never shown.
        if (movie->isValid())
            QCOMPARE(movie->state(), QMovie::Paused);
    }
    // The two still pictures keep what the form gives them.
    QVERIFY(!f.tnLakshmi->movie());
    QVERIFY(!f.tnNone->movie());
}

void TestOptions::gifStretchBehindTheKeyboard()
{
    Ui_korvelin &f = kvtest::form();
    // click() does nothing on a disabled button, so both are enabled first and the test does not
    // depend on what was chosen before.
    f.normalGif->setEnabled(true);
    f.expandGif->setEnabled(true);
    f.normalGif->click();
    QVERIFY(!f.imgBack->hasScaledContents());
    QCOMPARE(f.normalGif->styleSheet(), QString("color: blue;"));
    QCOMPARE(f.expandGif->styleSheet(), QString("color: black;"));
    f.expandGif->click();
    QVERIFY(f.imgBack->hasScaledContents());
    QCOMPARE(f.normalGif->styleSheet(), QString("color: black;"));
    QCOMPARE(f.expandGif->styleSheet(), QString("color: blue;"));
}

// Paints everything in a colour that no repaint uses, calls clearLables once and compares the
// sheets before and after. The cells must all have changed to the normal look, and nothing else
// may have changed.
void TestOptions::clearLablesRepaintsOnlyTheCells()
{
    korvelin &w = kvtest::window();
    const kvtest::Scene::Colours start = colours(w);
    kvtest::Scene::paintedWith(w, {" color: yellow; ", start.english, " background-color: navy; ",
                                   start.press, start.pressBackground});
    // Sheets no repaint gives, so that whatever clearLables paints shows.
    const kv::WidgetLists &lists = kvtest::Access::lists(w);
    for (QLabel *label : lists.qlab + lists.qlab_2 + lists.qlab_3 + lists.qlab_bg)
        label->setStyleSheet("color: purple;");
    kvtest::Access::lists(w).qlab[0]->setStyleSheet(
        "background-color: rgb(115, 115, 115); color: white;"); // found shading
    kvtest::Access::lists(w).qlab[121]->setStyleSheet(
        "background-color: orange; color: green;"); // golden highlight
    const auto before = kvtest::sheetSnapshot(w.centralWidget());
    w.clearLables();
    const auto after = kvtest::sheetSnapshot(w.centralWidget());
    QStringList cells;
    for (QLabel *cell : qAsConst(kvtest::Access::lists(w).qlab)) {
        // The sheet is the background fragment followed by the letter fragment. "
        // background-color: navy; " and " color: yellow; " meet with a blank each, which gives the
        // two blanks in the middle.
        QCOMPARE(cell->styleSheet(), QString(" background-color: navy;  color: yellow; "));
        cells << cell->objectName();
    }
    cells.sort();
    // Only cells whose sheet was different change; glyphs, legends and backgrounds stay.
    for (const QString &name : kvtest::changedSheets(before, after))
        QVERIFY2(cells.contains(name), qPrintable(name));
    kvtest::Scene::paintedWith(w, start);
}

KV_TEST_MAIN(TestOptions)
#include "test_options.moc"
