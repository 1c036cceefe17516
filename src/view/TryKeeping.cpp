// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a try on disk: the recovery file written after every change, and a try that was cut
// short taken up again when the same test is opened.
#include <QDir>
#include <QFile>

#include "ExamClock.h"
#include "Feedback.h"
#include "KvilView.h"
#include "MessageText.h"
#include "TestLoader.h"

namespace {

const char* const kGoOnQuestion = QT_TRANSLATE_NOOP("CKvilView", "Продолжить тестирование с того места, где оно прервалось?");

QString Unusable(const std::string& file, const CMessage& reason) {
    return CKvilView::tr("Прерванное тестирование не продолжено: файл %1 не подходит (%2).")
        .arg(QDir::toNativeSeparators(QString::fromStdString(file)), MessageText(reason));
}

}  // namespace

std::optional<CTryState> CKvilView::TryToGoOn(const std::string& path) {
    const std::string folder = RecoveryFolder();
    if (folder.empty())
        return std::nullopt;
    const std::string name = RecoveryFileName(path);
    CMessage reason;
    std::optional<CTryState> state = ReadRecovery(folder, name, reason);
    if (!state) {
        if (!reason.Empty())
            m_feedback.Message(this, Unusable(folder + "/" + name, reason));
        return std::nullopt;
    }
    if (state->path != path)
        return std::nullopt;  // another test's file under the same name: it is replaced
    if (state->digest != m_test->digest) {
        m_feedback.Message(this, tr("Тест изменён после того, как тестирование прервалось; "
                                    "начинается новое тестирование."));
        return std::nullopt;
    }
    const CTestSettings& settings = m_test->directives.settings;
    // With a time limit or a journal the try goes on unasked: ending the program neither gains
    // time nor gives a fresh try.
    if (settings.timeMinutes == 0 && settings.journal.empty() && !m_feedback.Ask(this, tr(kGoOnQuestion))) {
        RemoveRecovery(folder, name);
        return std::nullopt;
    }
    return state;
}

void CKvilView::KeepTry() {
    if (!m_recovery)
        return;
    CTryState state = m_session->Snapshot();
    state.path = m_path;
    state.digest = m_test->digest;
    m_recovery->Post(RecoveryBytes(state));
}

void CKvilView::EndTry() {
    if (m_recovery)
        m_recovery->Remove();
}

void CKvilView::FlushRecovery() {
    if (m_recovery)
        m_recovery->Flush();
}
