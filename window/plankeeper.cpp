#include "plankeeper.h"

#include "plandocument.h"
#include "planfile.h"
#include "plankeeping.h"
#include "plantext.h"
#include "showntext.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString OpenTitle = fromStd(plankeeping::OpenTitle);
const QString SaveTitle = fromStd(plankeeping::SaveTitle);
const QString CopyTitle = fromStd(plankeeping::CopyTitle);
const QString PasteTitle = fromStd(plankeeping::PasteTitle);
const QString CompareTitle = fromStd(plankeeping::CompareTitle);

// The plan of a code that stands in a text pasted or dropped (a code alone, a chat line, a
// plan's summary, a link), or why it is refused; nothing when no code is there. Only the
// text's first part is looked at, so that a huge text costs no more than a short one.
std::optional<plancode::Reading> codeIn(QStringView text) {
    const QByteArray head =
        text.first(std::min<qsizetype>(text.size(), qsizetype{plancode::MaxSearched})).toUtf8();
    return plancode::find(
        std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

// What a drop says as text: its text, or else the address it carries (a link dragged from a
// browser may come as an address alone).
QString droppedText(const QMimeData &data) {
    if (data.hasText())
        return data.text();
    const QList<QUrl> urls = data.hasUrls() ? data.urls() : QList<QUrl>();
    return urls.isEmpty() ? QString() : urls.front().toString();
}

} // namespace

PlanKeeper::PlanKeeper(QWidget *window, PlanDocument &document)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_folder(QDir::homePath())
    , m_readingFor(OpenTitle) {
    m_chooseFile = [this](QWidget *parent, bool save, const QString &suggested) {
        const QString filter =
            QStringLiteral("Planwick plans (*%1)").arg(QLatin1String(planfile::Extension));
        return save ? QFileDialog::getSaveFileName(parent, SaveTitle, suggested, filter)
                    : QFileDialog::getOpenFileName(parent, m_readingFor, suggested, filter);
    };
    m_presentProblem = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        // A file's or a code's contents are shown as they stand, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    m_ask = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::No);
        box.setTextFormat(Qt::PlainText);
        return box.exec() == QMessageBox::Yes;
    };
    m_askSource = [](QWidget *parent, bool clipboardHoldsCode) {
        QMessageBox box(QMessageBox::Question, CompareTitle,
                        clipboardHoldsCode
                            ? QStringLiteral("Compare the plan on screen with a plan file, or "
                                             "with the plan code on the clipboard?")
                            : QStringLiteral("Compare the plan on screen with a plan file? The "
                                             "clipboard holds no plan code."),
                        QMessageBox::Cancel, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton *file = box.addButton(QStringLiteral("&File\u2026"), QMessageBox::AcceptRole);
        QPushButton *clipboard =
            box.addButton(QStringLiteral("&Clipboard"), QMessageBox::AcceptRole);
        clipboard->setEnabled(clipboardHoldsCode);
        box.setDefaultButton(clipboardHoldsCode ? clipboard : file);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == file        ? Source::File
               : box.clickedButton() == clipboard ? Source::Clipboard
                                                  : Source::Cancel;
    };
}

void PlanKeeper::setFileChooser(FileChooser chooser) {
    m_chooseFile = std::move(chooser);
}

void PlanKeeper::setProblemPresenter(ProblemPresenter presenter) {
    m_presentProblem = std::move(presenter);
}

void PlanKeeper::setQuestionAsker(QuestionAsker asker) {
    m_ask = std::move(asker);
}

void PlanKeeper::setSourceAsker(SourceAsker asker) {
    m_askSource = std::move(asker);
}

// Messages quote names, paths and file contents of any size.
void PlanKeeper::showProblem(const QString &title, const QString &text) const {
    if (m_presentProblem)
        m_presentProblem(m_window, title, shown::text(text));
}

void PlanKeeper::showOpenProblem(const QString &problem) const {
    showProblem(OpenTitle, problem);
}

// The dialog asks before replacing a file that exists, but it never sees the name once the
// suffix is added, and a link that leads nowhere does not exist for it, though saving follows
// the link and makes a new file at its target, somewhere else than the name chosen.
bool PlanKeeper::maySaveTo(const QString &path, bool suffixAdded) const {
    const QFileInfo file(path);
    QString question;
    if (file.isSymLink() && !file.exists())
        question = QStringLiteral("\"%1\" is a link to \"%2\", where there is no file. Save the "
                                  "plan there?")
                       .arg(path, file.symLinkTarget());
    else if (suffixAdded && (file.exists() || file.isSymLink()))
        question = QStringLiteral("\"%1\" already exists. Replace it?").arg(path);
    if (question.isEmpty())
        return true;
    return m_ask && m_ask(m_window, SaveTitle, shown::text(question));
}

// A reading brings the plan with its milestones, which take the place of the ones there were.
QString PlanKeeper::open(const plancode::Reading &reading, const QString &step) {
    return fromStd(plankeeping::open(m_document, reading, step.toStdString()));
}

void PlanKeeper::openFile(const QString &path) {
    const QString problem = open(planfile::read(path), OpenTitle);
    if (!problem.isEmpty()) {
        showProblem(OpenTitle, problem);
        return;
    }
    m_folder = QFileInfo(path).absolutePath();
}

void PlanKeeper::OpenPlan() {
    const QString path = m_chooseFile ? m_chooseFile(m_window, false, m_folder) : QString();
    if (!path.isEmpty())
        openFile(path);
}

void PlanKeeper::SavePlanAs() {
    const PlanSnapshot plan = m_document.snapshot();
    const QString name = fromStd(plankeeping::suggestedFileName(plan));
    QString path =
        m_chooseFile ? m_chooseFile(m_window, true, QDir(m_folder).filePath(name)) : QString();
    if (path.isEmpty())
        return;
    const bool suffixAdded = QFileInfo(path).suffix().isEmpty();
    if (suffixAdded)
        path += QLatin1String(planfile::Extension);
    if (!maySaveTo(path, suffixAdded))
        return;
    const QString error = planfile::write(path, plan, m_document.milestones());
    if (!error.isEmpty()) {
        showProblem(SaveTitle,
                    QStringLiteral("The plan could not be saved to \"%1\": %2. Any file that was "
                                   "there is as it was.")
                        .arg(path, error));
        return;
    }
    m_folder = QFileInfo(path).absolutePath();
}

void PlanKeeper::CopyPlanCode() {
    const auto code = plankeeping::code(m_document);
    if (!code) {
        showProblem(CopyTitle, fromStd(plankeeping::noCode(m_document)));
        return;
    }
    QGuiApplication::clipboard()->setText(fromStd(*code));
}

plancode::Reading PlanKeeper::clipboardCode() {
    plancode::Reading found;
    {
        // The clipboard's whole text lives only in here.
        const QString text = QGuiApplication::clipboard()->text();
        const QByteArray head =
            QStringView(text)
                .first(std::min<qsizetype>(text.size(), qsizetype{plancode::MaxSearched}))
                .toUtf8();
        found = plankeeping::pasted(
            std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
    }
#ifdef __GLIBC__
    // The allocator would keep the freed text's pages for later; a huge clipboard is rare.
    malloc_trim(0);
#endif
    return found;
}

void PlanKeeper::PastePlanCode() {
    const QString problem = open(clipboardCode(), PasteTitle);
    if (!problem.isEmpty())
        showProblem(PasteTitle, problem);
}

std::optional<PlanKeeper::OtherPlan> PlanKeeper::planToCompare() {
    const bool clipboardHoldsCode = codeIn(QGuiApplication::clipboard()->text()).has_value();
    const Source source = m_askSource ? m_askSource(m_window, clipboardHoldsCode) : Source::Cancel;
    if (source == Source::Clipboard) {
        const plancode::Reading reading = clipboardCode();
        if (!reading.plan) {
            showProblem(CompareTitle, fromStd(reading.problem));
            return std::nullopt;
        }
        return OtherPlan{*reading.plan, QStringLiteral("Plan code")};
    }
    if (source != Source::File)
        return std::nullopt;
    m_readingFor = CompareTitle;
    const QString path = m_chooseFile ? m_chooseFile(m_window, false, m_folder) : QString();
    m_readingFor = OpenTitle;
    if (path.isEmpty())
        return std::nullopt;
    const plancode::Reading reading = planfile::read(path);
    if (!reading.plan) {
        showProblem(CompareTitle, fromStd(reading.problem));
        return std::nullopt;
    }
    m_folder = QFileInfo(path).absolutePath();
    return OtherPlan{*reading.plan, QFileInfo(path).fileName()};
}

bool PlanKeeper::holdsPlan(const QMimeData *data) {
    if (!data)
        return false;
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (!urls.isEmpty() && urls.front().isLocalFile())
            return true;
    }
    // A dropped text or link is taken only when it holds a code; any other stays the
    // control's (a level dragged into the level box).
    return codeIn(droppedText(*data)).has_value();
}

void PlanKeeper::dropPlan(const QMimeData *data) {
    if (!holdsPlan(data))
        return;
    const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl>();
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        const QString problem = open(*codeIn(droppedText(*data)), OpenTitle);
        if (!problem.isEmpty())
            showProblem(OpenTitle, problem);
        return;
    }
    if (urls.size() > 1) {
        showProblem(OpenTitle, QStringLiteral("Drop one plan file at a time."));
        return;
    }
    openFile(urls.front().toLocalFile());
}

QString PlanKeeper::openArgument(const QString &argument) {
    return open(planfile::readArgument(argument), OpenTitle);
}

void PlanKeeper::CopyPlanText() {
    QGuiApplication::clipboard()->setText(
        fromStd(plantext::summary(m_document.snapshot(), m_document.milestones())));
}
