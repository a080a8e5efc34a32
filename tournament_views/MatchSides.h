#pragma once

#include "platform/core/String.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Picture.h"
#include "tournament_views/CellPaint.h"
#include "ui/canvas/QRV_UI_Rect.h"

// The two sides of a match as the calendar row and the match-detail header draw them in an area:
// the venue line along the top, a flag and a name for each team, and the two score boxes with the
// results around the area's middle.
class MatchSides {
public:
    // How a width class arranges the sides.
    struct Arrangement {
        // Flags centred on the quarter points with the names below them; else the flags at the
        // area's edges and the names beside them.
        bool namesBelow = true;
        // Below: how far the flags' centre stands above the area's middle.
        double flagRaise = 0;
        // Below: the names' centre stands this much lower than the flag's height under the middle.
        // Beside: the gap between the name's centre and the quarter point moved by the flag.
        double nameOffset = 0;
        // Beside: the part of the flag's width by which the name moves off the quarter point.
        double flagWidthShare = 1;
        double nameSize = 0;
    };
    // What the sides show.
    struct Match {
        pf::String city;
        pf::String stadium;
        pf::String team1;
        pf::String team2;
        pf::String result1;
        pf::String result2;
        pf::Ref<pf::Picture> flag1;
        pf::Ref<pf::Picture> flag2;
    };

    static MatchSides of(const pf::Ref<QRV_UI_Rect>& area, const Arrangement& arrangement,
                         const Match& match);
    // Venue, flags, names, score boxes, dash and results, in this order; the boxes as wide as
    // the results need (CellPaint::scoreBoxWidth).
    void paint(pf::Graphics& g, const Match& match) const;
    // The sides with both score boxes `width` wide: the boxes grow outwards from the dash, the
    // results stay centred on them and the names keep clear of them.
    MatchSides withBoxWidth(double width) const;

    CellPaint::Anchor city;
    double cityRoom = 0;
    CellPaint::Anchor separator;
    CellPaint::Anchor stadium;
    double stadiumRoom = 0;
    CellPaint::Anchor flag1At;
    CellPaint::Anchor flag2At;
    double nameSize = 0;
    CellPaint::Anchor name1;
    double name1Room = 0;
    CellPaint::Anchor name2;
    double name2Room = 0;
    pf::Ref<pf::Picture> box1;
    pf::Ref<pf::Picture> box2;
    CellPaint::Anchor box1At;
    CellPaint::Anchor box2At;
    CellPaint::Anchor dash;
    CellPaint::Anchor result1;
    double result1Size = 0;
    CellPaint::Anchor result2;
    double result2Size = 0;
    // How wide a result may be: the score box's width.
    double resultRoom = 0;
    double boxWidth = 0;

private:
    void draw(pf::Graphics& g, const Match& match) const;
};
