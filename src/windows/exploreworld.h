#pragma once
// The Explore the World window: links to outside learning resources.
// The main window shows it from the opening window and wires its Close Window button.
#include <QMainWindow>

class Ui_exploreWorld;

class exploreWorld : public QMainWindow
{
    Q_OBJECT

public:
    explicit exploreWorld(QWidget *parent = nullptr);
    ~exploreWorld() override;

    void centerScreen();

    Ui_exploreWorld *ui = nullptr;
};
