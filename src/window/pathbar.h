// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QWidget>

class QHBoxLayout;

namespace quendle {

// The way back from a focus, above the tree: "Whole tree › Fruit › Apple", each part a flat
// button that focuses there, reached by Tab and named for a screen reader by its label.
class PathBar final : public QWidget {
    Q_OBJECT

public:
    explicit PathBar(QWidget* parent = nullptr);

    // The parts of a focus on node `top` of `nodes`: the whole tree, then each node from the
    // root down to the top. A chain deeper than the bar can show keeps its first levels and
    // its last, an ellipsis between them.
    void setPath(const Nodes& nodes, int top);

signals:
    // A part was chosen: the node to focus on, 0 for the whole tree.
    void partChosen(int node);

private:
    void addPart(const QString& label, int node);
    void addSeparator(const QString& text);

    QHBoxLayout* m_layout;
};

}  // namespace quendle
