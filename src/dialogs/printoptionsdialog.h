// SPDX-License-Identifier: MIT
#pragma once

#include "settings/printoptions.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace quendle {

// The options of Print and Export, set in one dialog: what Print (and the PDF) takes of the
// tree and what the other exports take, the page of Print and the PDF, the footer, and the
// web page's folds.
class PrintOptionsDialog final : public QDialog {
    Q_OBJECT

public:
    explicit PrintOptionsDialog(const PrintOptions& current, QWidget* parent = nullptr);

    // The options as the controls set them.
    PrintOptions options() const;

private:
    QButtonGroup* m_printed = nullptr;
    QButtonGroup* m_exported = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_margin = nullptr;
    QCheckBox* m_fileName = nullptr;
    QCheckBox* m_pageNumbers = nullptr;
    QComboBox* m_folds = nullptr;
};

}  // namespace quendle
