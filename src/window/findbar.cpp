// SPDX-License-Identifier: MIT
#include "window/findbar.h"

#include "window/findmodel.h"
#include "window/matchdelegate.h"
#include "window/treeview.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quendle {

namespace {

QString matchCount(qsizetype matches)
{
    if (matches == 0)
        return FindBar::tr("No matches");
    if (matches == 1)
        return FindBar::tr("1 match");
    return FindBar::tr("%1 matches").arg(matches);
}

}  // namespace

FindBar::FindBar(TreeView& tree, QWidget* parent) : QWidget(parent), m_tree(tree)
{
    m_highlight = new MatchDelegate(m_tree, m_result, this);
    m_found = new FindModel(m_tree.treeModel(), this);
    setObjectName(QStringLiteral("FindBar"));
    auto* label = new QLabel(tr("Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindText"));
    m_field->setClearButtonEnabled(true);
    label->setBuddy(m_field);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount"));
    // Wide enough for the longest count, so that the field does not jump as it changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(matchCount(nodeLimit())));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("FindClose"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    m_close->setAutoRaise(true);
    m_close->setToolTip(tr("Close the find and show the whole tree"));

    m_replaceLabel = new QLabel(tr("Replace with:"), this);
    m_replaceField = new QLineEdit(this);
    m_replaceField->setObjectName(QStringLiteral("ReplaceText"));
    m_replaceField->setClearButtonEnabled(true);
    m_replaceLabel->setBuddy(m_replaceField);
    m_replaceOne = new QPushButton(tr("Replace"), this);
    m_replaceOne->setObjectName(QStringLiteral("ReplaceOne"));
    m_replaceOne->setToolTip(tr("Replace in the selected match, then go on to the next"));
    m_replaceAll = new QPushButton(tr("Replace &All"), this);
    m_replaceAll->setObjectName(QStringLiteral("ReplaceAll"));
    m_replaceAll->setToolTip(tr("Replace in every match, as one step"));
    for (QPushButton* button : {m_replaceOne, m_replaceAll})
        button->setAutoDefault(false);

    // A click on a box leaves the focus where it was, in the field typed in.
    const auto box = [this](const QString& caption, const char* name) {
        auto* made = new QCheckBox(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setFocusPolicy(Qt::TabFocus);
        connect(made, &QCheckBox::toggled, this, &FindBar::optionToggled);
        return made;
    };
    m_matchCase = box(tr("Match &case"), "FindMatchCase");
    m_wholeWords = box(tr("&Whole words"), "FindWholeWords");
    m_regularExpression = box(tr("Regular e&xpression"), "FindRegularExpression");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 2, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addWidget(m_count, 0, 2);
    grid->addWidget(m_close, 0, 3);
    m_boxes = new QVBoxLayout;
    m_boxes->setContentsMargins(0, 0, 0, 0);
    m_boxes->setSpacing(2);
    grid->addLayout(m_boxes, 1, 1, 1, 3);
    arrangeBoxes(std::numeric_limits<int>::max());
    grid->addWidget(m_replaceLabel, 2, 0);
    grid->addWidget(m_replaceField, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_replaceOne);
    buttons->addWidget(m_replaceAll);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_field, m_replaceField);
    setTabOrder(m_replaceField, m_replaceOne);
    setTabOrder(m_replaceOne, m_replaceAll);
    setTabOrder(m_replaceAll, m_matchCase);
    setTabOrder(m_matchCase, m_wholeWords);
    setTabOrder(m_wholeWords, m_regularExpression);
    setTabOrder(m_regularExpression, m_close);
    showReplaceRow(false);
    hide();

    m_delay.setSingleShot(true);
    m_delay.setInterval(Delay);
    connect(&m_delay, &QTimer::timeout, this, &FindBar::apply);
    connect(m_field, &QLineEdit::textChanged, &m_delay, qOverload<>(&QTimer::start));
    // Typing in either field makes Undo the field's again.
    for (QLineEdit* each : {m_field, m_replaceField})
        connect(each, &QLineEdit::textEdited, this, [this] { m_undoReplaces = false; });
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeFind);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindBar::replaceCurrent);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    m_field->installEventFilter(this);
    m_replaceField->installEventFilter(this);

    // The bar's keys, while it shows, wherever the focus is in the window.
    const auto key = [this](QKeySequence sequence, void (FindBar::*slot)()) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    key(QKeySequence(Qt::Key_F3), &FindBar::findNext);
    key(QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::findPrevious);
    QShortcut* escape = key(QKeySequence(Qt::Key_Escape), &FindBar::escape);
    // The tree's own Escape (which gives up a change of parent) shares the key while the tree
    // has the focus: the bar hears it all the same, and gives what waits its turn first.
    connect(escape, &QShortcut::activatedAmbiguously, this, &FindBar::escape);

    // Any change to the tree closes the find before it is made: a command of the table, an
    // edit in place as its editor opens, and whatever else changes the nodes.
    connect(&m_tree.treeModel(), &TreeModel::aboutToChange, this, [this] {
        if (!m_replacing)
            closeFind();
    });
    connect(&m_tree, &TreeView::editStarting, this, &FindBar::closeFind);
    // The node selected in the narrowed tree is the one selected once it is whole again.
    const auto followSelection = [this] {
        connect(m_tree.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (m_filtering && m_tree.selectedNode() != 0)
                m_kept = m_tree.selectedNode();
        });
    };
    followSelection();
    connect(&m_tree, &TreeView::shownModelChanged, this, followSelection);
}

FindBar::~FindBar() = default;

void FindBar::openFind()
{
    open(false);
}

void FindBar::openReplace()
{
    open(true);
}

void FindBar::open(bool replacing)
{
    if (isHidden() && m_loadOptions)
        setOptions(m_loadOptions());
    const bool changed = isHidden() || isReplacing() != replacing;
    showReplaceRow(replacing);
    if (isHidden())
        show();
    if (changed)
        emit shownChanged();
    m_field->setFocus();
    m_field->selectAll();
}

bool FindBar::isReplacing() const
{
    return !m_replaceField->isHidden();
}

void FindBar::showReplaceRow(bool shown)
{
    for (QWidget* part : std::initializer_list<QWidget*>{m_replaceLabel, m_replaceField,
                                                         m_replaceOne, m_replaceAll})
        part->setVisible(shown);
    fitHeight();
}

void FindBar::escape()
{
    if (m_escapeFirst && m_escapeFirst())
        return;
    closeFind();
}

void FindBar::closeFind()
{
    if (isHidden())
        return;
    m_delay.stop();
    showWholeTree();
    m_finder.reset();
    m_result = {};
    m_query = {};
    m_revealed.clear();
    m_undoReplaces = false;
    {
        const QSignalBlocker quiet(m_field);
        m_field->clear();
    }
    m_count->clear();
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    emit shownChanged();
    if (hadFocus)
        m_tree.setFocus();
}

void FindBar::flush()
{
    if (m_delay.isActive())
        apply();
}

void FindBar::apply()
{
    m_delay.stop();
    const FindQuery query(m_field->text(), options());
    // Blanks alone, like accents alone, find nothing a person could mean: the whole tree; so
    // does a pattern that does not compile, which says why.
    const QString error = query.patternError();
    if (query.isBlank() || !error.isEmpty()) {
        showWholeTree();
        m_count->setText(error.isEmpty()
                             ? QString()
                             : tr("Bad regular expression at %1: %2")
                                   .arg(QLocale().toString(query.patternErrorOffset() + 1), error));
        return;
    }
    if (!m_filtering)
        startFiltering();
    m_query = query;
    m_result = m_finder->find(m_query, m_tree.topNode());
    m_highlight->setQuery(m_query);
    m_found->show(m_result);
    m_tree.showFound(m_found);
    if (m_kept != 0 && m_result.isShown(m_kept))
        select(m_kept);
    else
        m_tree.scrollToTop();
    m_count->setText(matchCount(qsizetype(m_result.matches.size())));
}

void FindBar::startFiltering()
{
    if (!m_finder)
        m_finder = std::make_unique<LabelFinder>(m_tree.nodes());
    m_kept = m_tree.selectedNode();
    // Kept by node, since the model's indexes do not outlive its filtering. A node without
    // children shows no expansion, so only those with children are asked: the view is slow
    // to answer for a node it holds as expanded.
    m_expanded.clear();
    for (const auto& node : m_tree.nodes()) {
        if (node->childCount() > 0 && m_tree.isNodeExpanded(node->index()) &&
            std::find(m_revealed.begin(), m_revealed.end(), node->index()) == m_revealed.end())
            m_expanded.push_back(node->index());
    }
    m_delegate = m_tree.itemDelegate();
    m_tree.setItemDelegate(m_highlight);
    // The delegate draws the branches of the narrowed tree.
    m_rootIsDecorated = m_tree.rootIsDecorated();
    m_tree.setRootIsDecorated(false);
    // A drop names its place by the rows it was shown, which are not the tree's own rows
    // while it is narrowed: nothing is dragged or dropped until the whole tree shows again.
    m_dragDropMode = m_tree.dragDropMode();
    m_dragEnabled = m_tree.dragEnabled();
    m_acceptDrops = m_tree.acceptDrops();
    m_tree.setDragDropMode(QAbstractItemView::NoDragDrop);
    m_filtering = true;
}

void FindBar::showWholeTree()
{
    if (!m_filtering)
        return;
    m_filtering = false;
    TreeModel& model = m_tree.treeModel();
    m_tree.showFound(nullptr);
    m_found->clear();
    // Straight after the reset the view only notes each expanded node; it lays them all out
    // once, when next shown.
    for (const int node : m_expanded)
        m_tree.expand(model.indexOf(node));
    m_expanded.clear();
    m_tree.setItemDelegate(m_delegate);
    m_tree.setRootIsDecorated(m_rootIsDecorated);
    m_highlight->setQuery(FindQuery());
    m_query = {};
    m_tree.setDragDropMode(m_dragDropMode);
    m_tree.setDragEnabled(m_dragEnabled);
    m_tree.setAcceptDrops(m_acceptDrops);
    if (m_kept != 0) {
        const std::vector<int> opening = collapsedAncestors(m_kept);
        m_revealed.insert(m_revealed.end(), opening.begin(), opening.end());
        select(m_kept);
    }
}

std::vector<int> FindBar::collapsedAncestors(int node) const
{
    std::vector<int> collapsed;
    const Nodes& nodes = m_tree.nodes();
    const int top = m_tree.topNode();
    for (const Node* up = nodes.item(node).parent; up != &nodes.root() && up->index() != top;
         up = up->parent) {
        if (!m_tree.isNodeExpanded(up->index()))
            collapsed.push_back(up->index());
    }
    return collapsed;
}

FindOptions FindBar::options() const
{
    return {.matchCase = m_matchCase->isChecked(),
            .wholeWords = m_wholeWords->isChecked(),
            .regularExpression = m_regularExpression->isChecked()};
}

void FindBar::setOptions(const FindOptions& options)
{
    if (options == this->options())
        return;
    {
        const QSignalBlocker quiet[] = {QSignalBlocker(m_matchCase), QSignalBlocker(m_wholeWords),
                                        QSignalBlocker(m_regularExpression)};
        m_matchCase->setChecked(options.matchCase);
        m_wholeWords->setChecked(options.wholeWords);
        m_regularExpression->setChecked(options.regularExpression);
    }
    if (isOpen())
        apply();
}

void FindBar::setOptionsStore(std::function<FindOptions()> load,
                              std::function<void(const FindOptions&)> save)
{
    m_loadOptions = std::move(load);
    m_saveOptions = std::move(save);
    if (m_loadOptions)
        setOptions(m_loadOptions());
}

void FindBar::optionToggled()
{
    if (m_saveOptions)
        m_saveOptions(options());
    // At once, as a key narrows it once the typing pauses.
    if (isOpen())
        apply();
}

void FindBar::select(int node)
{
    m_tree.ensureVisible(node);
    m_tree.selectNode(node);
}

void FindBar::findNext()
{
    flush();
    if (const int next = m_filtering ? m_result.nextMatch(m_tree.selectedNode()) : 0)
        select(next);
}

void FindBar::findPrevious()
{
    flush();
    if (const int previous = m_filtering ? m_result.previousMatch(m_tree.selectedNode()) : 0)
        select(previous);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    // Not taken by the field, the key goes on to the window's Undo.
    if (undoesReplace(watched, event)) {
        event->ignore();
        return true;
    }
    if ((watched == m_field || watched == m_replaceField) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // In the field of replacing, Enter replaces; in the find's, it steps on.
            if (watched == m_replaceField)
                replaceCurrent();
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quendle
