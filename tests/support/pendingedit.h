// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

namespace quendle::test {

// Whether a label editor is open in `view`, or waits to open: a click on the selected row
// opens it only once a double click can no longer come, from a timer of the view's own that
// runs for the double-click interval. Looking at that timer tells at once what waiting for
// the interval would tell later.
inline bool labelEditorOpenOrDue(const QAbstractItemView& view)
{
    if (view.findChild<QLineEdit*>())
        return true;
    const auto* dispatcher = QAbstractEventDispatcher::instance(view.thread());
    for (const auto& timer : dispatcher->registeredTimers(const_cast<QAbstractItemView*>(&view))) {
        if (timer.interval == QApplication::doubleClickInterval())
            return true;
    }
    return false;
}

}  // namespace quendle::test
