// SPDX-License-Identifier: MIT
#pragma once

#include "support/editorfixture.h"

#include <QApplication>

namespace quendle::bench {

// The real window on the offscreen platform, shown at a size that shows many rows.
struct ShownWindow : quendle::test::Editor {
    ShownWindow() : quendle::test::Editor(quendle::test::ModelChecks::Off)
    {
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
    }

    // Lets the window lay out and paint what the command left it.
    void settle()
    {
        QApplication::processEvents();
        tree().viewport()->repaint();
    }
};

}  // namespace quendle::bench
