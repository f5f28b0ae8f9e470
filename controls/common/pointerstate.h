#pragma once

// The pointer behaviour both control libraries share, built into each from
// this header: with ViraMove 1 the hot face shows while the pointer is over
// the control and the normal face comes back on the first move out (or on
// leaving); a Click is a left press and release inside the control.

#include "controls/common/controlgeometry.h"

#include <QMouseEvent>
#include <QRect>
#include <functional>

class PointerState {
public:
    enum class Face { Keep, Normal, Hot };

    // A move (or the entry) at the position in pixels over a control of that size.
    Face moved(int viraMove, QPointF position, QSize controlPixels) {
        if (viraMove != 1)
            return Face::Keep;
        const QPoint twips = ControlGeometry::PointerTwips(position);
        m_held = ControlGeometry::PointerInside(twips, ControlGeometry::SizeTwips(controlPixels));
        return m_held ? Face::Hot : Face::Normal;
    }

    // Leaving counts as the first move outside, once the control held the pointer.
    Face left(int viraMove) {
        if (viraMove != 1 || !m_held)
            return Face::Keep;
        m_held = false;
        return Face::Normal;
    }

    void pressed(const QMouseEvent *event) {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
    }

    // True when the release completes a click.
    bool released(const QMouseEvent *event, const QRect &controlRect) {
        const bool click =
            m_pressed && event->button() == Qt::LeftButton && controlRect.contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_pressed = false;
        return click;
    }

    // A fault in the host's handler stays with the host.
    static void raiseClick(const std::function<void()> &emitClick) {
        try {
            emitClick();
        } catch (...) {
        }
    }

private:
    bool m_held = false;
    bool m_pressed = false;
};
