// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

namespace quendle {

// What tells one window of the program from another: its tree's file and what it shows.
struct WindowName {
    QString file;  // the file's name without its folder; empty while the tree has none
    QString top;   // the label of the top of the subtree shown; empty for the whole tree
};

// One item of the Window menu.
struct WindowCaption {
    QString text;      // a menu text: a "&" of a name is written twice
    QKeySequence key;  // Alt+1 to Alt+9 for the first nine windows, none after
};

// The Window menu's items for `windows`, in their order: each window's file name, or "Not
// saved". Where several windows share a name, those on a subtree add its top's label, as
// their titles do, and those still alike are numbered in their order: "fruit.nod (2)".
std::vector<WindowCaption> windowCaptions(const std::vector<WindowName>& windows);

}  // namespace quendle
