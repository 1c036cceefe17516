// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's aids on the testing screen that any test has: flags on questions to come back to,
// a larger text, and the focus on the first answer of a question shown.
#include <QApplication>
#include <algorithm>

#include "CmdUI.h"
#include "ItemControls.h"
#include "KvilView.h"
#include "QuestionPageBuilder.h"

void CKvilView::OnFlag() {
    const int position = m_session->Current();
    if (!m_session->SetFlaggedAt(position, !m_session->IsFlaggedAt(position)))
        return;
    KeepTry();
    emit FlagChanged(position);
}

void CKvilView::OnUpdateFlag(CCmdUI* cmdUI) const {
    cmdUI->Enable(m_session->Settings().navigation && QuestionAt(m_session->Current()) >= 0);
}

void CKvilView::SetTextSize(int percent) {
    percent = std::clamp(percent, kMinTextSize, kMaxTextSize);
    percent -= (percent - kMinTextSize) % kTextSizeStep;
    if (percent == m_textSize)
        return;
    m_textSize = percent;
    m_form->setFont(ScaledFont(m_baseFont, percent));
    m_rowsRight = RowsRightForWidth();
    FitFormWidth();
    // The pages are laid out again at the new size; the answers live in the session.
    const bool focused = m_form->isAncestorOf(QApplication::focusWidget());
    ReleaseQuestions();
    ShowCurrentQuestion();
    if (focused)
        FocusFirstAnswer();
    FitRowsToWidth();
}

void CKvilView::OnUpdateLarger(CCmdUI* cmdUI) const { cmdUI->Enable(m_textSize < kMaxTextSize); }

void CKvilView::OnUpdateSmaller(CCmdUI* cmdUI) const { cmdUI->Enable(m_textSize > kMinTextSize); }

void CKvilView::FocusFirstAnswer() {
    const int q = QuestionAt(m_session->Current());
    const auto page = m_pages.find(q);
    if (q < 0 || page == m_pages.end() || page->second.widget != m_shownPage)
        return;
    // Only within this window: a question shown while a box is open, or while another window
    // has the focus, does not take it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window())
        return;
    for (std::size_t row = 0; row < page->second.controls.size(); ++row) {
        CItemWidget* control = page->second.controls[m_session->ItemAt(static_cast<std::size_t>(q), row)];
        if (control && !dynamic_cast<CItemLabel*>(control)) {
            // Styles draw a focus frame only once the keyboard has moved the focus in the window;
            // the pupil is to see where Space acts from the start.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            control->Widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
