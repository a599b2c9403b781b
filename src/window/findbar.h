// SPDX-License-Identifier: MIT
#pragma once

#include "tree/treefilter.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quendle {

class FindModel;
class MatchDelegate;
class TreeView;

// The find bar over the tree: what is typed in its field narrows the tree to the nodes
// whose labels hold it, with their ancestors, as its boxes compare them (case, whole words,
// a regular expression), and Enter or F3 steps through them. Closing it
// shows the whole tree again, each node expanded or collapsed as before; any change to the
// tree closes it first, but for the bar's own replacing, after which it narrows the tree
// again to what now matches.
class FindBar final : public QWidget {
    Q_OBJECT

public:
    // How long the tree waits after a key before it is narrowed, so that quick typing
    // narrows it once.
    static constexpr int Delay = 50;  // milliseconds

    explicit FindBar(TreeView& tree, QWidget* parent = nullptr);
    ~FindBar() override;

    // Shows the bar with the focus in its field, its text selected: without the row of
    // replacing, or with it.
    void openFind();
    void openReplace();
    // Lays the bar out for `width` pixels, as high as its rows then are.
    void fitWidth(int width);
    bool isReplacing() const;
    // Shows the whole tree again and hides the bar; the node selected last stays selected
    // and is made visible.
    void closeFind();
    bool isOpen() const { return !isHidden(); }
    // Escape: whatever `first` gives up (it answers whether there was something), else the
    // find closes.
    void setEscapeFirst(std::function<bool()> first) { m_escapeFirst = std::move(first); }

    // Select the next or the previous match in reading order, wrapping at the ends, and
    // scroll it into view; the text typed last is found first.
    void findNext();
    void findPrevious();
    // Narrows the tree to the text now in the field, if that is still to be done.
    void flush();

    // How the find compares, as its boxes show it. The store, when given, gives them as
    // the bar is made and each time it opens, and keeps them each time a box changes.
    FindOptions options() const;
    void setOptions(const FindOptions& options);
    void setOptionsStore(std::function<FindOptions()> load,
                         std::function<void(const FindOptions&)> save);

    // What carries out a replace in the labels of `nodes` (in reading order), as one step
    // named `caption`; it answers how many labels changed.
    using Replacer = std::function<int(const std::vector<int>& nodes, const FindQuery& query,
                                       const QString& with, const QString& caption)>;
    void setReplacer(Replacer replacer) { m_replacer = std::move(replacer); }
    // Replace: the selected match, then on to the next; a selected node that is no match
    // is only moved on from, so that what changes is seen first.
    void replaceCurrent();
    // Replace All: every match, as one step.
    void replaceAll();

    QLineEdit* field() const { return m_field; }
    QLineEdit* replaceField() const { return m_replaceField; }
    QCheckBox* matchCaseBox() const { return m_matchCase; }
    QCheckBox* wholeWordsBox() const { return m_wholeWords; }
    QCheckBox* regularExpressionBox() const { return m_regularExpression; }

signals:
    // The bar was shown or hidden: the window lays itself out again.
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(bool replacing);
    void escape();
    void apply();
    void startFiltering();
    void showWholeTree();
    void select(int node);
    void showReplaceRow(bool shown);
    // The boxes in as many rows as `width` needs to show each caption whole.
    void arrangeBoxes(int width);
    void fitHeight();
    void optionToggled();
    // Whether a key event in a field is the Undo that takes back the bar's last replace.
    bool undoesReplace(QObject* watched, QEvent* event) const;
    // Narrows the tree again once labels have changed, keeping node `kept` selected if it
    // is still shown.
    void findAgain(int kept);
    bool replaceIn(const std::vector<int>& nodes, const QString& caption);
    // The nodes above `node` that are collapsed, up to the top shown.
    std::vector<int> collapsedAncestors(int node) const;

    TreeView& m_tree;
    QLineEdit* m_field = nullptr;
    QLabel* m_count = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_replaceLabel = nullptr;
    QLineEdit* m_replaceField = nullptr;
    QPushButton* m_replaceOne = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QVBoxLayout* m_boxes = nullptr;  // a row of boxes each
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWords = nullptr;
    QCheckBox* m_regularExpression = nullptr;
    std::function<FindOptions()> m_loadOptions;
    std::function<void(const FindOptions&)> m_saveOptions;
    Replacer m_replacer;
    bool m_replacing = false;  // the bar's own change to the labels: it stays open
    // A replace was made and neither field edited since: Undo is the window's, not the
    // field's, so that it takes the replace back.
    bool m_undoReplaces = false;
    QTimer m_delay;
    MatchDelegate* m_highlight = nullptr;
    FindModel* m_found = nullptr;
    std::function<bool()> m_escapeFirst;  // what the view shows while the tree is narrowed

    // Made on the first narrowing after the bar opens; the nodes cannot change while it is
    // open, since any change closes it.
    std::unique_ptr<LabelFinder> m_finder;
    FindQuery m_query;  // what the tree is narrowed to
    FindResult m_result;
    bool m_filtering = false;
    // What the find puts back when the whole tree shows again: the nodes that were expanded,
    // by index, the node to keep selected, the item delegate, the root's branches and drag
    // and drop.
    std::vector<int> m_expanded;
    // The nodes the whole tree opened to show the kept node while the bar stayed open (its
    // field emptied): they were not open before the find, and are not kept as open.
    std::vector<int> m_revealed;
    int m_kept = 0;
    QAbstractItemDelegate* m_delegate = nullptr;
    QAbstractItemView::DragDropMode m_dragDropMode = QAbstractItemView::NoDragDrop;
    bool m_dragEnabled = false;
    bool m_acceptDrops = false;
    bool m_rootIsDecorated = true;
};

}  // namespace quendle
