// SPDX-License-Identifier: MIT
// The window's outer placement and state in twips.
//
// Left, Top, Width and Height are those of the outer frame in the normal state, also while the
// window is maximized or minimized. Qt places a top-level window by its inner geometry; the
// frame around it is known only once the window manager has decorated the shown window, so
// the frame's widths are learned then, while the window is normal, and kept.
#include "window/layout.h"
#include "window/mainwindow.h"

#include <cmath>

namespace quendle {

namespace {

constexpr Qt::WindowStates NotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// A maximized or minimized window keeps its place: the window system would undo a move,
// or take it for a restore.
bool placementFixed(const QWidget& window)
{
    return (window.windowState() & NotNormal) != 0;
}

// The frame as the window system draws it now, nothing before the window is decorated.
QMargins measuredFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

}  // namespace

void MainWindow::learnFrame()
{
    // The first move and resize reach the window while it is being shown, before it counts
    // as visible; the frame may be known by then.
    if (!testAttribute(Qt::WA_WState_Created) || (windowState() & NotNormal))
        return;
    const QMargins frame = measuredFrame(*this);
    if (frame.isNull() && !m_frameKnown)
        return;  // not decorated yet
    m_frame = frame;
    m_frameKnown = true;
    if (m_pendingOuter.isValid()) {
        // The outer size asked for before the frame was known: the inner part of it.
        const QSize inside = m_pendingOuter.shrunkBy(m_frame);
        m_pendingOuter = QSize();
        resize(inside);
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    learnFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    learnFrame();
}

// The outer frame of the normal placement, also while maximized or minimized.
QRect MainWindow::normalFrame() const
{
    QRect inner = geometry();
    if (windowState() & NotNormal) {
        const QRect normal = normalGeometry();
        if (normal.isValid())
            inner = normal;
    }
    // Until the window is decorated its position is that of the frame and the frame is
    // taken as nothing; the size asked for meanwhile stands for the outer size.
    QRect outer = inner.marginsAdded(m_frame);
    if (m_pendingOuter.isValid())
        outer.setSize(m_pendingOuter);
    return outer;
}

double MainWindow::leftTwips() const
{
    return normalFrame().x() * TwipsPerPixel;
}

double MainWindow::topTwips() const
{
    return normalFrame().y() * TwipsPerPixel;
}

double MainWindow::widthTwips() const
{
    return normalFrame().width() * TwipsPerPixel;
}

double MainWindow::heightTwips() const
{
    return normalFrame().height() * TwipsPerPixel;
}

void MainWindow::setLeftTwips(double twips)
{
    if (placementFixed(*this))
        return;
    const QRect outer = normalFrame();
    const int left = pixels(twips);
    if (left == outer.x())
        return;
    // Qt moves a top-level window by its frame.
    move(left, outer.y());
}

void MainWindow::setTopTwips(double twips)
{
    if (placementFixed(*this))
        return;
    const QRect outer = normalFrame();
    const int top = pixels(twips);
    if (top == outer.y())
        return;
    move(outer.x(), top);
}

void MainWindow::setWidthTwips(double twips)
{
    if (placementFixed(*this))
        return;
    const QRect outer = normalFrame();
    // Giving the window its own width changes nothing, even before the frame is known.
    const int width = std::max(1, pixels(twips));
    if (width == outer.width())
        return;
    if (!m_frameKnown) {
        m_pendingOuter = QSize(width, outer.height());
        resize(width, height());
        return;
    }
    resize(std::max(1, width - m_frame.left() - m_frame.right()), height());
}

void MainWindow::setHeightTwips(double twips)
{
    if (placementFixed(*this))
        return;
    const QRect outer = normalFrame();
    const int height = std::max(1, pixels(twips));
    if (height == outer.height())
        return;
    if (!m_frameKnown) {
        m_pendingOuter = QSize(outer.width(), height);
        resize(width(), height);
        return;
    }
    resize(width(), std::max(1, height - m_frame.top() - m_frame.bottom()));
}

PlacementState MainWindow::placementState() const
{
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return PlacementState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return PlacementState::Maximized;
    return PlacementState::Normal;
}

void MainWindow::setPlacementState(PlacementState state)
{
    if (state == PlacementState::Minimized) {
        setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
        return;
    }
    if (state == PlacementState::Maximized) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const Qt::WindowStates old = windowState();
    if (!(old & NotNormal))
        return;
    const QRect normal = normalGeometry();
    setWindowState(Qt::WindowNoState);
    if (!(old & (Qt::WindowMaximized | Qt::WindowFullScreen)) || !normal.isValid())
        return;

    // The window system restores the normal placement in its own time; setting it here as
    // well makes it the placement at once. What the frame measures meanwhile is that of the
    // maximized window, so the frame learned while normal is kept.
    QMargins frame = m_frame;
    bool frameKnown = m_frameKnown;
    QSize pendingOuter = m_pendingOuter;
    QRect inner = normal;
    if (!frameKnown) {
        // Never shown normal and decorated: the placement is still the outer one that was
        // asked for, and the frame drawn now is the best guess at the normal one.
        const QRect outer(normal.topLeft(), pendingOuter.isValid() ? pendingOuter : normal.size());
        frame = measuredFrame(*this);
        frameKnown = !frame.isNull();
        pendingOuter = frameKnown ? QSize() : outer.size();
        inner = outer.marginsRemoved(frame);
    }
    setGeometry(inner);
    m_frame = frame;
    m_frameKnown = frameKnown;
    m_pendingOuter = pendingOuter;
}

}  // namespace quendle
