#pragma once
// The Instructions window: seven help tabs, two of them pictures of the tutor whose
// framed parts explain themselves when clicked, and a Close Window button that hides
// the window. The main window shows it from the opening window.
#include <QMainWindow>
#include <memory>

class QLabel;
class Ui_matchGame;

class matchGame : public QMainWindow
{
    Q_OBJECT

public:
    explicit matchGame(QWidget *parent = nullptr);
    ~matchGame() override;

    void centerScreen();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    std::unique_ptr<Ui_matchGame> ui;
};
