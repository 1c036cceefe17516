// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal dialog laid out from a dialog template: positions and sizes in dialog units of the
// dialog's font, controls in template order, which is also the tab order.
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <vector>

#include "DialogUnits.h"

class CFeedback;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;

// The width a dialog needs for its title bar to show `caption` whole: the caption in the title
// font with room for the icon and the buttons beside it.
int CaptionWidth(const QString& caption, const QStyle* style);

class CTemplateDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the dialog through the feedback's Exec and returns its result.
    int Run();
    // True when the last Run ended by the dialog being closed (a button, Enter, Esc, the close box).
    // False when its modal loop was torn down under it, as when the application quits.
    bool WasClosed() const { return m_closed; }

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

protected:
    // `closeBox`: the template has a system menu. The size is in dialog units of `font`.
    CTemplateDialog(CFeedback& feedback, QWidget* parent, const QFont& font, const QString& caption,
                    int width, int height, bool closeBox);

    enum class CFit {
        Template,  // exactly the template's rectangle
        Text,  // grows where its text would be clipped in this font
        DropDownList,  // the template's height is the open list's: the closed box takes its own
        Fixed,  // exactly the template's rectangle, never pushed by a control that grew beside it
    };
    // Places `control` (a child of this dialog) at its template rectangle, in template order.
    void Place(QWidget* control, int x, int y, int width, int height, CFit fit);

    // The controls of the templates, each made, named by its control id where it has one, and
    // placed at its rectangle in dialog units, in template order.
    // A static text: plain text, growing where its text would be clipped.
    QLabel* AddLabel(const QString& text, int x, int y, int width, int height);
    // A push button, by default growing where its text would be clipped; the caller connects it.
    QPushButton* AddButton(const QString& text, const char* name, int x, int y, int width, int height,
                           CFit fit = CFit::Text);
    // A one-line edit of exactly the template's rectangle.
    QLineEdit* AddEdit(const char* name, int x, int y, int width, int height);
    // A drop-down list of `entries`; `height` is the open list's, tall enough for every entry.
    QComboBox* AddList(const char* name, const QStringList& entries, int x, int y, int width, int height);
    // An icon `pixels` square with its top left corner at (x, y) in dialog units; it takes no focus
    // and stays out of the growing.
    QLabel* AddIcon(const char* name, const QString& path, int x, int y, int pixels);
    // After the last Place: grown controls push the controls to their right on the same row, the
    // dialog grows to hold them all, and the tab order follows the template.
    void FinishTemplate(QPushButton* defaultButton);

    // Each run starts here (a new run of the template): load the controls from the data members.
    virtual void LoadData() {}
    // On the accepting button only: store the controls into the data members.
    virtual void SaveData() {}

    const CDialogUnits& Units() const { return m_units; }
    CFeedback& GetFeedback() const { return m_feedback; }

private:
    void StartRun();

    struct CPlaced {
        QWidget* control;
        QRect rect;
        CFit fit;
    };
    CFeedback& m_feedback;
    CDialogUnits m_units;
    QSize m_templateSize;
    std::vector<CPlaced> m_placed;
    QPushButton* m_defaultButton = nullptr;
    bool m_closed = false;
};
