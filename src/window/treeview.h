#pragma once

#include "nodes.h"
#include "treemodel.h"

#include <QTreeView>

#include <functional>

namespace quendle {

// The mouse buttons held down, as a sum: 1 left, 2 right, 4 middle.
int buttonCode(Qt::MouseButtons buttons);
// The shift keys held down, as a sum: 1 Shift, 2 Ctrl, 4 Alt.
int shiftCode(Qt::KeyboardModifiers modifiers);

// The tree on the main window: a view over the node collection that offers what the
// commands rely on. Nodes are addressed by their index in the order of addition.
class TreeView final : public QTreeView {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    TreeModel& treeModel() { return m_model; }
    const Nodes& nodes() const { return m_model.nodes(); }

    int Count() const { return nodes().Count(); }
    int Add(const QString& text) { return m_model.Add(text); }
    int Add(int relative, Relationship relationship, const QString& text)
    {
        return m_model.Add(relative, relationship, text);
    }
    void Remove(int i) { m_model.Remove(i); }
    void Clear() { m_model.Clear(); }
    QString FullPath(int i) const { return nodes().FullPath(i); }
    QString Text(int i) const { return nodes().Item(i).text; }
    int Parent(int i) const { return nodes().Parent(i); }
    void SetParent(int i, int newParent) { m_model.SetParent(i, newParent); }
    void Rebuild(const std::function<void(Nodes&)>& build) { m_model.Rebuild(build); }

    bool Expanded(int i) const;
    void SetExpanded(int i, bool expanded);
    // Every node expanded or collapsed, laid out in one pass.
    void SetAllExpanded(bool expanded);
    void EnsureVisible(int i);
    // The selected node, 0 when none is.
    int SelectedItem() const;
    void Select(int i);

    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    void Refresh();
    void Move(double left, double top, double width, double height);

    // Asked before a click on the selected node opens its label editor.
    void setClickEditAllowed(std::function<bool()> allowed)
    {
        m_clickEditAllowed = std::move(allowed);
    }

signals:
    // A click on a node, after it became the selected node.
    void NodeClick(int index);
    // A mouse button pressed over the tree, with button and shift codes and the position in twips.
    void MouseDown(int button, int shift, double x, double y);
    // The key that asks for a context menu, with the place to show it.
    void ContextMenuKey(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    TreeModel m_model;
    std::function<bool()> m_clickEditAllowed;
};

}  // namespace quendle
