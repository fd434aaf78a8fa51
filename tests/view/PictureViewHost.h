#pragma once

#include "document/KerfanDoc.h"
#include "notify/DocNotifier.h"
#include "render/PictureCache.h"

#include <QMainWindow>
#include <QPoint>
#include <QRect>

class CClassView;
class CKerfanView;
class COutputWnd;
class CPointTable;

// The view with both panes in a shown window, in single-picture mode at zoom 0, showing one
// component at 50 pixels per millimetre: two points with a grey 640 x 480 picture and marks at
// (200, 240) and (260, 240), and one depth-only point.
struct PictureViewHost {
    kerfan::CKerfanDoc doc;
    CDocNotifier notifier{doc};
    kerfan::PictureCache pictures;
    QMainWindow window;
    CClassView* classView;
    COutputWnd* output;
    CKerfanView* view;
    CPointTable* pointTable;

    PictureViewHost();

    QWidget* Viewport() const;
    const kerfan::IMAGEINFO& Point(int i) const;
    QRect Picture() const;
    QPoint Mark(int which) const;

    // Lets the scroll area show or hide its bars, which it does from the event loop, and so lay
    // the view out for the viewport that is left.
    static void Settle();
    // Settles, again while the paints that follow ask for more thumbnails, until every thumbnail
    // asked for is drawn. False when the background decodes do not end.
    bool SettleThumbnails();
    void Move(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Whether the view took the wheel.
    bool Wheel(QPoint pos, int delta);
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
