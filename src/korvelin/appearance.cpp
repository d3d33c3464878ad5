#include "korvelin/korvelin.h"

#include "korvelin/sheets.h"
#include "korvelin/webviews.h"
#include "korvelin_form.h"
#include "web/backdropdrops.h"
#include "web/webmodule.h"

#include <QUrl>

// --- Display modes: what the key tiles show -------------------------------------

namespace
{

// Exactly one tick of the Letters Displayed group is shown.
void showTick(Ui_korvelin *ui, QLabel *chosen)
{
    for (QLabel *tick : {ui->checkNone, ui->checkRussian, ui->checkEnglish, ui->checkBoth})
        tick->setVisible(tick == chosen);
}

} // namespace

void korvelin::displayBoth()
{
    phantomLablesHide();
    for (QLabel *glyph : qAsConst(lists.qlabAS_2))
        glyph->show();
    for (QLabel *legend : qAsConst(lists.qlab_3))
        legend->show();
    for (QLabel *glyph : qAsConst(lists.qlab_2))
        glyph->show();
    // Resets every glyph to the resting colour; the golden highlight is lit again below.
    for (QLabel *glyph : qAsConst(lists.qlab_2))
        kv::setSheet(glyph, look.keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
    otherKeys();
    showTick(ui.get(), ui->checkBoth);
}

void korvelin::displayKorvelin()
{
    phantomLablesHide();
    for (QLabel *glyph : qAsConst(lists.qlab_2))
        glyph->show();
    for (QLabel *legend : qAsConst(lists.qlab_3))
        legend->hide();
    for (QLabel *glyph : qAsConst(lists.qlabAS_2))
        glyph->show();
    for (QLabel *glyph : qAsConst(lists.qlab_2))
        kv::setSheet(glyph, look.keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
    otherKeys();
    showTick(ui.get(), ui->checkRussian);
}

void korvelin::displayEnglish()
{
    phantomLablesHide();
    for (QLabel *glyph : qAsConst(lists.qlab_2))
        glyph->hide();
    for (QLabel *legend : qAsConst(lists.qlab_3))
        legend->show();
    for (QLabel *glyph : qAsConst(lists.qlabAS_2))
        glyph->hide();
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
    otherKeys();
    showTick(ui.get(), ui->checkEnglish);
}

// None covers every tile with its phantom label and leaves what lies beneath alone.
void korvelin::displayNone()
{
    phantomLablesShow();
    showTick(ui.get(), ui->checkNone);
}

void korvelin::phantomLablesShow()
{
    ui->displayNone1->show();
#define KV_SHOW_PHANTOM(k) ui->displayNone1_##k->show();
    KV_PHANTOMS(KV_SHOW_PHANTOM)
#undef KV_SHOW_PHANTOM
}

void korvelin::phantomLablesHide()
{
    ui->displayNone1->hide();
#define KV_HIDE_PHANTOM(k) ui->displayNone1_##k->hide();
    KV_PHANTOMS(KV_HIDE_PHANTOM)
#undef KV_HIDE_PHANTOM
}

// Special-key captions and home-row marks take the legend colour; the Shift and Alt
// captions keep the borders that mark their layers.
void korvelin::otherKeys()
{
    const QString &e = look.keyColorNormalEnglish;
    ui->labelcapslock->setStyleSheet(e);
    ui->labelSpacebar->setStyleSheet(e);
    ui->labelEnter->setStyleSheet(e);
    ui->labelShift_right->setStyleSheet(e + QStringLiteral(" border:  2px  solid  blue; "));
    ui->labelShift_left->setStyleSheet(e + QStringLiteral(" border:  2px  solid  blue; "));
    ui->alt->setStyleSheet(e + QStringLiteral("  border:  2px  solid  green;"));
    ui->BackSpace1->setStyleSheet(e);
    ui->tab1->setStyleSheet(e);
    ui->underscore_left->setStyleSheet(e);
    ui->underscore_right->setStyleSheet(e);
}

// --- Hover size: the fonts the hover appends to its sheets --------------------------

void korvelin::normalFont()
{
    ui->checkNormal->show();
    ui->checkBig->hide();
    look.qLabFontSizeOver = QStringLiteral(" font: 16pt 'arial unicode ms'; ");
    look.qLab_2FontSizeOver = QStringLiteral(" font: 17pt 'arial unicode ms'; ");
    look.qLab_2Font15SizeOver = QStringLiteral(" font: 15pt 'arial unicode ms'; ");
    look.qLab_2Font16SizeOver = QStringLiteral(" font: 16pt 'arial unicode ms'; ");
    look.qLab_2ASFontSizeOver = QStringLiteral(" font: 15pt 'arial unicode ms'; ");
    look.qLabASFontSizeOverSpecial = QStringLiteral(" font: 16pt 'arial unicode ms'; ");
}

void korvelin::bigFont()
{
    ui->checkNormal->hide();
    ui->checkBig->show();
    look.qLabFontSizeOver = QStringLiteral(" font: 18pt 'arial unicode ms'; ");
    look.qLab_2FontSizeOver = QStringLiteral(" font: 20pt 'arial unicode ms'; ");
    look.qLab_2Font15SizeOver = QStringLiteral(" font: 18pt 'arial unicode ms'; ");
    look.qLab_2Font16SizeOver = QStringLiteral(" font: 18pt 'arial unicode ms'; ");
    look.qLab_2ASFontSizeOver = QStringLiteral(" font: 20pt 'arial unicode ms'; ");
    look.qLabASFontSizeOverSpecial =
        QStringLiteral(" font: 17pt 'arial unicode ms'; position: relative; top:1px;    ");
}

// --- Animation switch: the state shows only in the caption colours ----------------

void korvelin::animationOn_function()
{
    walk.animationFlag = true;
    ui->animationOn->setStyleSheet(QStringLiteral("color:  blue;"));
    ui->animationOff->setStyleSheet(QStringLiteral("color: black;"));
}

void korvelin::animationOff_function()
{
    walk.animationFlag = false;
    ui->animationOn->setStyleSheet(QStringLiteral("color: black;"));
    ui->animationOff->setStyleSheet(QStringLiteral("color: blue;"));
}

// --- Options panel, Drag and Drop window, keyboard backdrop --------------------------

namespace
{

// The drop-area guides beside the Space bar and the two arrows pointing at them.
QList<QWidget *> dropGuides(Ui_korvelin *ui)
{
    return {ui->area1,   ui->area2,   ui->area1_2, ui->area2_2,   ui->area2_3,
            ui->area2_4, ui->area2_5, ui->area2_6, ui->picArrow1, ui->picArrow2};
}

} // namespace

void korvelin::showFrame()
{
    ui->frame->show();
    // The None choice and the swap control lie inside dottedBox, which the form
    // stacks above them: raised, they take the mouse.
    for (QWidget *w : QList<QWidget *>{ui->tnLakshmi, ui->radioLakshmi, ui->tnSnow, ui->radioSnow,
                                       ui->swapBox, ui->swapText, ui->tnNone, ui->radioNone})
        w->raise();
}

void korvelin::hideFrame()
{
    look.dragAndDropFlag = false;
    ui->frame_2->hide();
    ui->frame->hide();
    ui->dragAndDropButton->setText(QStringLiteral("More >>>"));
    ui->forwardWebView->hide();
    ui->backWebView->hide();
    ui->closeDragAndDrop->hide();
    for (QWidget *w : dropGuides(ui.get()))
        w->hide();
}

void korvelin::showDragAndDrop()
{
    if (!look.dragAndDropFlag) {
        ui->dragAndDropButton->setText(QStringLiteral("Less <"));
        ui->frame_2->show();
        look.dragAndDropFlag = true;
        ui->forwardWebView->show();
        ui->backWebView->show();
        ui->closeDragAndDrop->show();
        for (QWidget *w : dropGuides(ui.get()))
            w->show();
    } else {
        ui->dragAndDropButton->setText(QStringLiteral("More >>>"));
        ui->frame_2->hide();
        ui->forwardWebView->hide();
        ui->backWebView->hide();
        ui->closeDragAndDrop->hide();
        look.dragAndDropFlag = false;
        for (QWidget *w : dropGuides(ui.get()))
            w->hide();
    }
}

// Its Close Window button is reachable only while the window is open, so the
// toggle closes it.
void korvelin::closeDragAndDrop_function()
{
    showDragAndDrop();
}

void korvelin::enableURL()
{
    ui->lineEdit->setEnabled(true);
}

// The address is loaded as typed: no check, no scheme added. One that does not show
// marks the line (webviews.cpp). The line is left before the load: an address refused at
// once is then signed as one refused later is, selected for the learner's next typing,
// and not as a line the learner is still at.
void korvelin::goBrowswer()
{
    const QUrl typed(ui->lineEdit->text());
    ui->lineEdit->setEnabled(false);
    if (kv::WebModule *web = kv::webViews(*ui)) {
        kv::emptyPage(*web, ui->webView);
        web->load(ui->webView, typed);
    }
}

void korvelin::backWebView()
{
    if (kv::WebModule *web = kv::webViews(*ui))
        web->back(ui->webView);
}
void korvelin::forwardWebView()
{
    if (kv::WebModule *web = kv::webViews(*ui))
        web->forward(ui->webView);
}

void korvelin::wvBack_function()
{
    kv::webViews(*ui);
    ui->wvBack->setChecked(true);
    ui->wvForward->setChecked(false);
    ui->webView->setFixedSize(ui->webView->width(), ui->webView->height());
    ui->webView->show();
    ui->webView_2->hide();
    ui->webView_3->hide();
}

// A page shows in one view at a time, so the mirror views load what the backdrop shows
// instead of taking its page, each emptied first as GO empties the backdrop.
void korvelin::wvForward_function()
{
    ui->wvBack->setChecked(false);
    ui->wvForward->setChecked(true);
    if (kv::WebModule *web = kv::webViews(*ui)) {
        for (QWidget *mirror : {ui->webView_2, ui->webView_3}) {
            kv::emptyPage(*web, mirror);
            web->loadShown(mirror, ui->webView);
        }
    }
    ui->webView->hide();
    ui->webView_2->show();
    ui->webView_3->show();
}

// Normal colours on every Alphabet Bar cell: drops found shading, walk colours and
// the golden highlight alike. Glyphs, legends and key backgrounds keep theirs.
void korvelin::clearLables()
{
    for (QLabel *cell : qAsConst(lists.qlab))
        kv::setSheet(cell, look.bgColorNormal + look.keyColorNormalKorvelin);
}
