// The window's outer placement and state in twips.
#include "frmmain.h"

#include "layout.h"

#include <cmath>

namespace quendle {

namespace {

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

}  // namespace

// Learns the frame from the gap between the outer and inner rectangles, then applies any outer
// size that was waiting for it. Other window states are skipped because their frame may differ.
void frmMain::learnFrame()
{
    if (!isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner && !m_frameKnown)
        return;  // not decorated yet
    // A client starting at x 108 in a frame starting at 100 gives a left margin of 8.
    m_frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
    m_frameKnown = true;
    if (m_pendingOuter.isValid()) {
        const QSize client(m_pendingOuter.width() - m_frame.left() - m_frame.right(),
                           m_pendingOuter.height() - m_frame.top() - m_frame.bottom());
        // Cleared before resize(), which can lead back here through resizeEvent and would
        // otherwise apply the size again.
        m_pendingOuter = QSize();
        resize(client);
    }
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    learnFrame();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    learnFrame();
}

// The outer frame of the normal placement, also while maximized or minimized.
QRect frmMain::normalFrame() const
{
    if (windowState() == Qt::WindowNoState)
        return frameGeometry();
    // normalGeometry() leaves out the frame, so the learned margins are added; they are zero until
    // then.
    const QRect inner = normalGeometry().isValid() ? normalGeometry() : geometry();
    return inner.marginsAdded(m_frame);
}

double frmMain::Left() const
{
    return normalFrame().x() * TwipsPerPixel;
}

double frmMain::Top() const
{
    return normalFrame().y() * TwipsPerPixel;
}

double frmMain::Width() const
{
    // A size still waiting for the frame reads back as it was asked for.
    return (m_pendingOuter.isValid() ? m_pendingOuter.width() : normalFrame().width()) *
           TwipsPerPixel;
}

double frmMain::Height() const
{
    return (m_pendingOuter.isValid() ? m_pendingOuter.height() : normalFrame().height()) *
           TwipsPerPixel;
}

void frmMain::SetLeft(double twips)
{
    // move() places the frame's corner, so no margins are needed; the other axis keeps its value.
    move(pixels(twips), frameGeometry().y());
}

void frmMain::SetTop(double twips)
{
    move(frameGeometry().x(), pixels(twips));
}

void frmMain::SetWidth(double twips)
{
    const int outer = pixels(twips);
    if (!m_frameKnown) {
        // Height() returns a height already waiting, so setting width and height in turn keeps
        // both.
        m_pendingOuter = QSize(outer, static_cast<int>(Height() / TwipsPerPixel));
        resize(outer, height());
        return;
    }
    // With sides of 8 pixels, an outer width of 400 makes the client 384.
    resize(outer - m_frame.left() - m_frame.right(), height());
}

void frmMain::SetHeight(double twips)
{
    const int outer = pixels(twips);
    if (!m_frameKnown) {
        m_pendingOuter = QSize(static_cast<int>(Width() / TwipsPerPixel), outer);
        resize(width(), outer);
        return;
    }
    resize(width(), outer - m_frame.top() - m_frame.bottom());
}

int frmMain::WindowState() const
{
    const Qt::WindowStates state = windowState();
    // Tested first, since a minimized window can carry the maximized flag too.
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void frmMain::SetWindowState(int state)
{
    switch (state) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

}  // namespace quendle
