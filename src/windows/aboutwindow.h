#pragma once
// The About window: what the tutor is, its mission statement and a contact link.
// The main window shows it from the opening window; its Close Window button hides it.
#include <QMainWindow>
#include <memory>

class Ui_aboutWindow;

class aboutWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit aboutWindow(QWidget *parent = nullptr);
    ~aboutWindow() override;

    void centerScreen();

private:
    std::unique_ptr<Ui_aboutWindow> ui;
};
