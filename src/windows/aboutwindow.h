#pragma once
// The About window: what the tutor is, its mission statement and a contact link.
// The main window shows it from the opening window and wires its Close Window button.
#include <QMainWindow>

class Ui_aboutWindow;

class aboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit aboutWindow(QWidget *parent = nullptr);
    ~aboutWindow() override;

    void centerScreen();

    Ui_aboutWindow *ui = nullptr;
};
