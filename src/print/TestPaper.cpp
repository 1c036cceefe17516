// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPaper.h"

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <optional>

#include "PaperVariants.h"

namespace {

constexpr int kResolution = 300;  // dots per inch of the page
constexpr double kMarginMm = 15;
constexpr double kBodyPoints = 11;
constexpr double kTitlePoints = 15;
constexpr double kSmallPoints = 9;
// The largest part of a page's height a picture takes, so that its question still fits a page.
constexpr double kPictureShare = 0.45;
// Pictures are drawn at their pixel size as a screen of this resolution shows them (smaller when
// they are wider than the column).
constexpr double kScreenDpi = 96;

QString Utf8(std::string_view text) { return QString::fromStdString(ShownText(text)); }

// One page after another on the writer: what is drawn goes below what was drawn before.
class CPaperWriter {
public:
    CPaperWriter(QPdfWriter& writer, QPainter& painter, const CLoadedTest& test)
        : m_writer(writer), m_painter(painter), m_test(test) {
        const QRect page = m_painter.viewport();
        m_width = page.width();
        m_bottom = page.height();
        m_line = Points(kBodyPoints) * 1.4;
        m_gap = m_line * 0.5;
    }

    double Width() const { return m_width; }
    double PageHeight() const { return m_bottom; }
    double Y() const { return m_y; }
    double Room() const { return m_bottom - m_y; }
    void Down(double height) { m_y += height; }

    void NewPage(bool first, const QString& running) {
        if (!first)
            m_writer.newPage();
        m_y = 0;
        if (!running.isEmpty()) {
            SetFont(kSmallPoints, false);
            const double height = Text(0, running, true, Qt::AlignRight);
            m_y += height + m_gap;
        }
    }

    // A font of `points` for the page; the painter's device has its own resolution.
    void SetFont(double points, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.setFont(font);
    }

    // The height of `text` wrapped in the column from `indent`, painted at the current height
    // when `paint`.
    double Text(double indent, const QString& text, bool paint, Qt::Alignment align = Qt::AlignLeft) {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QRectF box(indent, m_y, m_width - indent, 1e7);
        const QRectF used = m_painter.boundingRect(box, text.isEmpty() ? QStringLiteral(" ") : text, option);
        if (paint)
            m_painter.drawText(QRectF(indent, m_y, m_width - indent, used.height()), text, option);
        return used.height();
    }

    // A mark before an answer: a box or a circle, as high as a capital letter, at `x`.
    void Mark(double x, bool circle) {
        const double size = m_painter.fontMetrics().capHeight() * 1.3;
        const double top = m_y + m_painter.fontMetrics().ascent() - size;
        const QRectF box(x, top, size, size);
        m_painter.save();
        m_painter.setPen(QPen(Qt::black, Points(0.8)));
        if (circle)
            m_painter.drawEllipse(box);
        else
            m_painter.drawRect(box);
        m_painter.restore();
    }

    // A line to write on, from `x` to `right`, on the baseline of the current row.
    void WritingLine(double x, double right) {
        const double y = m_y + m_painter.fontMetrics().ascent() + Points(2);
        m_painter.save();
        m_painter.setPen(QPen(Qt::black, Points(0.5)));
        m_painter.drawLine(QPointF(x, y), QPointF(right, y));
        m_painter.restore();
    }

    // The picture `name` of the test, as large as it is drawn in the column from `indent`; a
    // null image when it cannot be had (a test loads only with its pictures, so it is rare).
    QImage Picture(const std::string& name) const {
        if (!m_test.pictures)
            return {};
        const CPictureBytes read = m_test.pictures->Read(name);
        if (!read.fault.Empty())
            return {};
        return QImage::fromData(reinterpret_cast<const uchar*>(read.bytes.data()), static_cast<int>(read.bytes.size()));
    }
    QSizeF PictureSize(const QImage& image, double indent) const {
        const double scale = kResolution / kScreenDpi;
        QSizeF size(image.width() * scale, image.height() * scale);
        const QSizeF room(m_width - indent, m_bottom * kPictureShare);
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        return size;
    }
    void DrawPicture(const QImage& image, double indent, const QSizeF& size) {
        m_painter.drawImage(QRectF(QPointF(indent, m_y), size), image);
    }

    double Points(double points) const { return points * kResolution / 72.0; }
    double Line() const { return m_line; }
    double Gap() const { return m_gap; }
    QPainter& Painter() { return m_painter; }

private:
    QPdfWriter& m_writer;
    QPainter& m_painter;
    const CLoadedTest& m_test;
    double m_width = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_line = 0;
    double m_gap = 0;
};

// One variant: its pages and its key page.
class CVariantPaper {
public:
    CVariantPaper(CPaperWriter& paper, const CExamSession& session, QString running)
        : m_paper(paper), m_session(session), m_running(std::move(running)) {}

    void Heading(const CPaperOptions& options, const QString& variant) {
        m_paper.SetFont(kTitlePoints, true);
        m_paper.Down(m_paper.Text(0, options.title, true, Qt::AlignHCenter) + m_paper.Gap());
        m_paper.SetFont(kBodyPoints, false);
        for (const QString& label : {CTestPaper::tr("Фамилия:"), CTestPaper::tr("Имя:"), CTestPaper::tr("Класс:")}) {
            const double height = m_paper.Text(0, label, true);
            const double labelWidth = m_paper.Painter().fontMetrics().horizontalAdvance(label);
            m_paper.WritingLine(labelWidth + m_paper.Points(6), m_paper.Width());
            m_paper.Down(height + m_paper.Gap());
        }
        if (!variant.isEmpty()) {
            m_paper.SetFont(kBodyPoints, true);
            m_paper.Down(m_paper.Text(0, variant, true));
            m_paper.SetFont(kBodyPoints, false);
        }
        m_paper.Down(m_paper.Line());
    }

    // The questions in the order of the variant, each kept on one page when it fits one.
    void Questions() {
        m_paper.SetFont(kBodyPoints, false);
        for (std::size_t position = 0; position < m_session.ShownCount(); ++position) {
            const int q = m_session.QuestionAt(static_cast<int>(position));
            if (q < 0)
                continue;
            const double height = Question(position, static_cast<std::size_t>(q), false);
            if (height > m_paper.Room() && height <= m_paper.PageHeight() - m_paper.Line() * 2)
                NewPage();
            Question(position, static_cast<std::size_t>(q), true);
        }
    }

    // The key page: per question the answers that earn its most points and those points, then
    // the maximum of the variant.
    void Key(const QString& title) {
        NewPage();
        m_paper.SetFont(kTitlePoints, true);
        m_paper.Down(m_paper.Text(0, title, true) + m_paper.Line());
        m_paper.SetFont(kBodyPoints, false);
        long long maximum = 0;
        for (std::size_t position = 0; position < m_session.ShownCount(); ++position) {
            const int q = m_session.QuestionAt(static_cast<int>(position));
            if (q < 0)
                continue;
            const CQuestion& question = m_session.Question(static_cast<std::size_t>(q));
            const CBestAnswer best = BestAnswer(question);
            maximum += best.points;
            const QString line = CTestPaper::tr("%1. %2 — баллов: %3")
                                     .arg(position + 1)
                                     .arg(KeyAnswers(static_cast<std::size_t>(q), question, best))
                                     .arg(best.points);
            const double height = m_paper.Text(0, line, false);
            if (height > m_paper.Room())
                NewPage();
            m_paper.Down(m_paper.Text(0, line, true) + m_paper.Gap());
        }
        m_paper.Down(m_paper.Line());
        m_paper.SetFont(kBodyPoints, true);
        const QString total = CTestPaper::tr("Наибольшая сумма баллов: %1").arg(maximum);
        if (m_paper.Text(0, total, false) > m_paper.Room())
            NewPage();
        m_paper.Down(m_paper.Text(0, total, true));
    }

private:
    void NewPage() { m_paper.NewPage(false, m_running); }

    // The right answers of question `q` in the variant's order of its rows.
    QString KeyAnswers(std::size_t q, const CQuestion& question, const CBestAnswer& best) const {
        if (best.typedItem) {
            const std::size_t item = *best.typedItem;
            QString text = Utf8(question.Text(item));
            if (item < question.m_tolerances.size() && question.m_tolerances[item] > 0) {
                QString tolerance = QString::number(question.m_tolerances[item]);
                // The tolerance is written as the answer is: "0,75 ± 0,05".
                if (text.contains(QLatin1Char(',')))
                    tolerance.replace(QLatin1Char('.'), QLatin1Char(','));
                text = CTestPaper::tr("%1 ± %2").arg(text, tolerance);
            }
            return text;
        }
        QStringList answers;
        const std::size_t rows = static_cast<std::size_t>(question.GetItemCount());
        for (std::size_t row = 0; row < rows; ++row) {
            const std::size_t item = m_session.ItemAt(q, row);
            if (std::binary_search(best.items.begin(), best.items.end(), item))
                answers << Utf8(question.Text(item));
        }
        if (answers.isEmpty())
            return IsTypedQuestion(question.m_type) ? CTestPaper::tr("нет ответа, дающего баллы")
                                                    : CTestPaper::tr("ничего не отмечать");
        return answers.join(QStringLiteral("; "));
    }

    // Lays out question `q`, shown at `position`, from the current height: its height when not
    // `paint`; painted, it goes on on the next page where a row does not fit.
    double Question(std::size_t position, std::size_t q, bool paint) {
        const CQuestion& question = m_session.Question(q);
        const double start = m_paper.Y();
        const QString number = CTestPaper::tr("%1.").arg(position + 1);
        const double indent = m_paper.Painter().fontMetrics().horizontalAdvance(QStringLiteral("888. "));
        const double markWidth = m_paper.Painter().fontMetrics().capHeight() * 1.3 + m_paper.Points(5);
        double height = 0;
        bool numbered = false;
        bool typedShown = false;
        const auto place = [&](double rowHeight, const auto& draw) {
            if (paint && rowHeight > m_paper.Room() && m_paper.Y() > 0)
                NewPage();
            if (paint) {
                if (!numbered) {
                    m_paper.SetFont(kBodyPoints, true);
                    m_paper.Text(0, number, true);
                    m_paper.SetFont(kBodyPoints, false);
                }
                draw();
            }
            numbered = true;
            height += rowHeight;
            m_paper.Down(rowHeight);
        };
        const std::size_t rows = static_cast<std::size_t>(question.GetItemCount());
        for (std::size_t row = 0; row < rows; ++row) {
            const std::size_t item = m_session.ItemAt(q, row);
            const QString text = Utf8(question.Text(item));
            switch (question.Kind(item)) {
            case CItemKind::Text:
                place(m_paper.Text(indent, text, false), [&] { m_paper.Text(indent, text, true); });
                break;
            case CItemKind::Radio:
            case CItemKind::Check: {
                const bool circle = question.Kind(item) == CItemKind::Radio;
                const double rowHeight = m_paper.Text(indent + markWidth, text, false) + m_paper.Gap() / 2;
                place(rowHeight, [&] {
                    m_paper.Mark(indent, circle);
                    m_paper.Text(indent + markWidth, text, true);
                });
                break;
            }
            case CItemKind::Picture: {
                const QImage image = m_paper.Picture(question.PictureAt(item) ? question.PictureAt(item)->file : std::string());
                if (image.isNull()) {
                    // The alternative text stands in for a picture that cannot be drawn.
                    place(m_paper.Text(indent, text, false), [&] { m_paper.Text(indent, text, true); });
                    break;
                }
                const QSizeF size = m_paper.PictureSize(image, indent);
                place(size.height() + m_paper.Gap(), [&] { m_paper.DrawPicture(image, indent, size); });
                break;
            }
            case CItemKind::Answer:
                // The field stands where the first "@ANSWER" does; the answers themselves are the key's.
                if (typedShown)
                    break;
                typedShown = true;
                place(m_paper.Line() * 1.5, [&] {
                    const QString label = CTestPaper::tr("Ответ:");
                    m_paper.Text(indent, label, true);
                    const double x = indent + m_paper.Painter().fontMetrics().horizontalAdvance(label) + m_paper.Points(6);
                    m_paper.WritingLine(x, m_paper.Width());
                });
                break;
            }
        }
        if (!numbered)
            place(m_paper.Line(), [] {});
        const double after = m_paper.Line();
        height += after;
        m_paper.Down(after);
        if (!paint)
            m_paper.Down(start - m_paper.Y());
        return height;
    }

    CPaperWriter& m_paper;
    const CExamSession& m_session;
    QString m_running;
};

}  // namespace

bool CTestPaper::Paint(QPdfWriter& writer, const CLoadedTest& test, const std::vector<const CExamSession*>& variants,
                       const CPaperOptions& options) {
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    writer.setTitle(options.title);
    writer.setCreator(QStringLiteral("Kvil"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    CPaperWriter paper(writer, painter, test);
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const QString variant = options.numbered ? tr("Вариант %1").arg(v + 1) : QString();
        // The pages after a variant's first say whose they are, so that sheets that get mixed can be sorted.
        const QString running = variant.isEmpty() ? options.title : variant;
        paper.NewPage(v == 0, QString());
        CVariantPaper sheet(paper, *variants[v], running);
        sheet.Heading(options, variant);
        sheet.Questions();
        if (options.key)
            sheet.Key(variant.isEmpty() ? tr("Ключ") : tr("Ключ: %1").arg(variant));
    }
    return painter.end();
}
