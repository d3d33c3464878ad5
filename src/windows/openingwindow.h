#pragma once
// The start window: Start leads into the tutor, four buttons open the help
// windows, Exit ends the program before Start. The window wires its own buttons:
// it closes itself on Start and Exit and steps back behind a help window it opens;
// what the main window has to do it learns from the signals below.
#include <QMainWindow>
#include <memory>

class Ui_openingWindow;

class openingWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit openingWindow(QWidget *parent = nullptr);
    ~openingWindow() override;

    void centerScreen();

signals:
    // A button goes down; its click follows on release. Whatever the buttons lead to
    // has to be ready by then.
    void buttonPressed();
    // Start: the main window shows itself. The opening window closes right after the
    // signal returns, so that its closing does not end the program.
    void startRequested();
    // The help buttons, each after the opening window has lowered itself: the main
    // window shows the help window and raises it.
    void instructionsRequested();
    void selfExploreRequested();
    void exploreWorldRequested();
    void aboutRequested();

protected:
    void hideEvent(QHideEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui_openingWindow> ui;
};
