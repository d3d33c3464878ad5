#pragma once
// The Instructions window: help tabs and a Close Window button. Hidden until the
// opening window's Instructions button shows it; the main window wires its button.
#include <QMainWindow>

class Ui_matchGame;

class matchGame : public QMainWindow
{
    Q_OBJECT

public:
    explicit matchGame(QWidget *parent = nullptr);
    ~matchGame() override;

    void centerScreen();

    Ui_matchGame *ui = nullptr;
};
