// Point records of the outline buffers that shapes fill and the polygon
// filler reads: x, y, the restart flag (a new closed part begins here) and 1.
#pragma once

struct PolygonPoint
{
    int x;
    int y;
    int restart;
    int one;
};

struct PolygonPointF
{
    float x;
    float y;
    int restart;
    int one;
};
