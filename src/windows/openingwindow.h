#pragma once
// The start window: Start leads into the tutor, four buttons open the help
// windows, Exit ends the program before Start. The main window wires its buttons.
#include <QMainWindow>

class Ui_openingWindow;

class openingWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit openingWindow(QWidget *parent = nullptr);
    ~openingWindow() override;

    void centerScreen();

    Ui_openingWindow *ui = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
    void customEvent(QEvent *event) override;
};
