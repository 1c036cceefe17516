// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionPageBuilder.h"

#include <QWidget>
#include <algorithm>

#include "AnswerField.h"
#include "ItemControls.h"
#include "PictureItem.h"

namespace {

// The control of item `item` showing its answer; nullptr for a kind without a control.
CItemWidget* CreateControl(const CQuestion& question, std::size_t item,
                           const std::shared_ptr<const CPictureSource>& pictures, const CPageAnswers& answers,
                           QWidget* page) {
    // A text too long to lay out shows its start; the question keeps it whole.
    const QString shown = QString::fromStdString(ShownText(question.Text(item)));
    const bool checked = answers.checked && answers.checked(item);
    switch (question.Kind(item)) {
    case CItemKind::Text:
        return new CItemLabel(shown, page);
    case CItemKind::Radio: {
        auto* radio = new CItemRadio(shown, page);
        radio->setChecked(checked);
        return radio;
    }
    case CItemKind::Check: {
        auto* check = new CItemCheck(shown, page);
        check->setChecked(checked);
        return check;
    }
    case CItemKind::Picture: {
        const CPicture* picture = question.PictureAt(item);
        if (!picture)
            return nullptr;
        // A screen reader says the alternative text, or the file name where there is none.
        const QString name = shown.isEmpty() ? QString::fromStdString(picture->file) : shown;
        return new CItemPicture(pictures, *picture, name, page);
    }
    case CItemKind::Answer:
        return new CItemField(question.m_type == CQuestionType::Number, answers.typed, page);
    }
    return nullptr;
}

// Gives every text line of the page whose text has a mnemonic the answer it leads to.
void LinkMnemonics(const CQuestion& question, const CBuiltPage& built,
                   const std::function<std::size_t(std::size_t)>& itemAt) {
    // A text line's mnemonic leads to the answer after it in the tab order, which goes round the
    // question shown: after the last answer comes the first.
    bool anyMnemonic = false;
    for (int k = 0; k < question.GetItemCount() && !anyMnemonic; ++k)
        anyMnemonic = question.Kind(k) == CItemKind::Text && question.Text(k).find('&') != std::string::npos;
    if (!anyMnemonic)
        return;
    // Walked backwards over the rows twice: the first walk only finds the first answer, where
    // the lines after the last answer lead.
    QWidget* next = nullptr;
    const auto rows = static_cast<int>(built.controls.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = rows - 1; row >= 0; --row) {
            CItemWidget* control = built.controls[itemAt(static_cast<std::size_t>(row))];
            if (auto* label = dynamic_cast<CItemLabel*>(control)) {
                if (pass == 1 && label->HasMnemonic())
                    label->SetMnemonicTarget(next);
            } else if (control && control->Widget()->focusPolicy() != Qt::NoFocus) {
                next = control->Widget();
            }
        }
    }
}

}  // namespace

QFont ScaledFont(const QFont& base, int percent) {
    QFont font = base;
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * percent / 100);
    else
        font.setPixelSize(base.pixelSize() * percent / 100);
    return font;
}

CBuiltPage CQuestionPageBuilder::Build(const CQuestion& question, const std::shared_ptr<const CPictureSource>& pictures,
                                       const CPageAnswers& answers, const CPageRows& rows, QWidget* page) {
    const auto count = static_cast<std::size_t>(question.GetItemCount());
    const std::function<std::size_t(std::size_t)> itemAt =
        answers.itemAt ? answers.itemAt : [](std::size_t row) { return row; };
    CBuiltPage built;
    built.controls.assign(count, nullptr);
    int top = rows.top;
    for (std::size_t row = 0; row < count; ++row) {
        const std::size_t item = itemAt(row);
        // A typed question's field stands where its first answer does; the others take no row.
        const auto answerBefore = [&] {
            for (std::size_t k = 0; k < item; ++k)
                if (question.Kind(k) == CItemKind::Answer)
                    return true;
            return false;
        };
        if (question.Kind(item) == CItemKind::Answer && answerBefore())
            continue;
        CItemWidget* control = CreateControl(question, item, pictures, answers, page);
        // An item without a control keeps its row empty.
        int taken = 1;
        if (control)
            taken = control->Place(rows.left, top, rows.right - rows.left, rows.rowHeight);
        else
            ++built.missing;
        built.controls[item] = control;
        top += taken * rows.rowHeight;
    }
    LinkMnemonics(question, built, itemAt);
    // The page is no larger than its rows, so that showing it repaints no more than it holds.
    page->setGeometry(0, 0, rows.right, top);
    built.bottom = top;
    return built;
}
