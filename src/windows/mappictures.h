#pragma once
// The two pictures of the Instructions window's clickable maps are the main window
// itself, grabbed whole under a plain title bar and scaled to the picture's size
// (tools/grab_pictures.cpp makes them). The help frames are placed on the tab
// pages, so a frame's page rectangle maps back to the part of the main window it
// explains through the numbers here.
#include <QRectF>
#include <QSize>

namespace kv
{

struct MapPicture {
    const char *file; // under resources/images, and :/new/prefix1/ in the program
    QSize size;       // of the picture
    QPointF drawnAt;  // where its top-left corner stands in the tab page
};

// Height of the title bar added above the grab of the 1211 x 706 window.
constexpr int kMapTitleBarHeight = 25;

// The main window at start, on the Map tab.
extern const MapPicture kMainSmallPicture;
// The main window with the options panel and the Drag and Drop window open, on the
// Advanced Keyboard Options tab; drawn 3 rows above the page, as its label is 6 rows
// shorter than the picture and centres it.
extern const MapPicture kDragAndDropPicture;

// The main-window rectangle shown under pageRect of the picture's tab page (the title
// bar lies above the window, at negative y).
QRectF pageToWindow(const MapPicture &picture, const QRectF &pageRect, const QSize &window);

} // namespace kv
