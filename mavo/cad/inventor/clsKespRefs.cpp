// The files a document references, worked on through the document access
// component on the files themselves: missing references repaired from the
// project folder map, and one referenced model replaced by another.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/common/modGlobals.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/inventor/DocumentAccess.h"
#include "platform/inventor/InventorApplication.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QDir>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The file opened by a new access component, made for this call; none,
// after the message, when the file cannot be opened (a newer version's).
std::optional<inventor::AccessDocument> OpenDocument(std::shared_ptr<inventor::DocumentAccess>& access,
                                                     const QString& ffn)
{
    std::optional<inventor::AccessDocument> document;
    Try([&] {
        access = com::As<inventor::DocumentAccess>(com::CreateObject(QString::fromLatin1(inventor::kAccessProgId)));
        if (access)
            document = access->Open(ffn);
    });
    if (!document) {
        desktop::Beep();
        desktop::MsgBox(QStringLiteral("Нет доступа к документу:") + kCrLf + ffn + kCrLf + kCrLf
                            + QStringLiteral("Вероятно, он выполнен в более старшей версии Autodesk Inventor."),
                        desktop::vbExclamation, gsProductTitle);
    }
    return document;
}

void CloseAll(const std::shared_ptr<inventor::DocumentAccess>& access)
{
    if (access)
        access->CloseAll();
}

// The progress window of the walk, when the program has one.
void StateShow(bool visible)
{
    if (goFrmState)
        goFrmState->Visible(visible);
}

void StateText(const QString& text)
{
    if (!goFrmState)
        return;
    if (auto* label = goFrmState->findChild<forms::Label*>(QStringLiteral("lblState")))
        label->Caption(text);
}

// Lets the caller's stop button be seen, then answers its flag.
bool StopRequestCheck(const bool& bStop)
{
    forms::DoEvents();
    return bStop;
}

// The parts of a path from the first part on which the old and the new
// model differ, "...\" in front when parts were left out.
QString ShortPath(const QStringList& parts, qsizetype shared)
{
    const QString sep = QDir::separator();
    const QString rest = parts.mid(shared).join(sep);
    return shared > 0 ? QStringLiteral("...") + sep + rest : rest;
}

} // namespace

void clsKesp::RES_ResolveOccurences(const QString& ffnParent, const QString& sDirProjects, qint32 level,
                                    qint32 maxLevel, bool& bStop, qint32& refeCount, qint32& suppCount,
                                    qint32& missCount, qint32& InPutCount)
{
    if (maxLevel >= 0 && level > maxLevel)
        return;
    ++level;
    const auto shown = [&](QString path) {
        return sDirProjects.isEmpty() ? path : path.replace(sDirProjects, QStringLiteral("..."));
    };
    const QString fileStatus = QStringLiteral("Уровень вхождения: ") + QString::number(level) + kCrLf + kCrLf
                               + QStringLiteral("Проверяемый файл:") + kCrLf + shown(ffnParent);
    StateText(fileStatus);
    forms::DoEvents();

    bool replaced = false;
    std::shared_ptr<inventor::DocumentAccess> access;
    const std::optional<inventor::AccessDocument> document = OpenDocument(access, ffnParent);
    if (!document) {
        bStop = true;
        return;
    }

    for (inventor::AccessReference reference : document->ReferencedFileDescriptors()) {
        ++refeCount;
        if (StopRequestCheck(bStop))
            break;
        QString ref;
        Try([&] { ref = reference.FullFileName(); });
        StateText(fileStatus + kCrLf + kCrLf + QStringLiteral("Текущая ссылка:") + kCrLf + shown(ref));
        // A state that cannot be read counts as suppressed.
        bool suppressed = true;
        Try([&] { suppressed = reference.Suppressed(); });
        bool descend = false;
        if (ref.isEmpty()) {
            // A reference without a file name has nothing to check.
        } else if (suppressed) {
            ++suppCount;
        } else {
            if (StopRequestCheck(bStop))
                break;
            int status = inventor::kFileResolved;
            Try([&] { status = reference.Status(); });
            if (status != inventor::kFileMissing) {
                descend = true;
            } else {
                ++missCount;
                if (StopRequestCheck(bStop))
                    break;
                QString found;
                Try([&] {
                    if (goQuorvanet)
                        found = goQuorvanet->FindPath(ref, sDirProjects);
                });
                if (StopRequestCheck(bStop))
                    break;
                StateShow(false);
                if (StopRequestCheck(bStop))
                    break;
                const QString missing =
                    QStringLiteral("Отсутствует файл:") + kCrLf + shown(ref) + kCrLf + kCrLf;
                if (!found.isEmpty()) {
                    const int answer = desktop::MsgBox(
                        missing + QStringLiteral("Найден файл:") + kCrLf + shown(found) + kCrLf + kCrLf
                            + QStringLiteral("Заменить?") + kCrLf + kCrLf + QStringLiteral("Для замены выберите Да")
                            + kCrLf + QStringLiteral("Для отказа от замены выберите Нет") + kCrLf
                            + QStringLiteral("Для отмены поиска выберите Отмена"),
                        desktop::vbQuestion | desktop::vbYesNoCancel);
                    if (answer == desktop::vbCancel) {
                        bStop = true;
                        break;
                    }
                    if (answer == desktop::vbYes) {
                        const inventor::Status repointed = reference.ReplaceReference(found);
                        if (!repointed) {
                            const int go = desktop::MsgBox(QStringLiteral("Замена ссылки не призведена.") + kCrLf
                                                               + QStringLiteral("Причина: \"") + repointed.Description()
                                                               + QStringLiteral("\".") + kCrLf
                                                               + QStringLiteral("Продолжить?"),
                                                           desktop::vbExclamation | desktop::vbOKCancel);
                            if (go == desktop::vbCancel) {
                                bStop = true;
                                break;
                            }
                        } else {
                            replaced = true;
                            ++InPutCount;
                            ref = found;
                            descend = true;
                        }
                    }
                } else {
                    const int answer =
                        desktop::MsgBox(missing + QStringLiteral("Файл для замены не найден. Продолжить?"),
                                        desktop::vbExclamation | desktop::vbYesNo);
                    if (answer == desktop::vbNo) {
                        bStop = true;
                        break;
                    }
                }
            }
        }
        if (descend) {
            if (StopRequestCheck(bStop))
                break;
            StateShow(true);
            if (StopRequestCheck(bStop))
                break;
            RES_ResolveOccurences(ref, sDirProjects, level, maxLevel, bStop, refeCount, suppCount, missCount,
                                  InPutCount);
            StateText(fileStatus);
        }
        if (StopRequestCheck(bStop))
            break;
    }

    // One save for all the repairs of this file, and none after a stop.
    if (!bStop && replaced) {
        Try([&] {
            inventor::AccessSaveSet saves = access->SaveSet();
            saves.AddFileToSave(*document, document->FullFileName());
            Take(saves.ExecuteSave());
        });
    }
    CloseAll(access);
}

bool clsKesp::MV_ModelReplacementForView(const QString& ffnParent, const QString& ffnRefOld, const QString& ffnRefNew)
{
    if (ffnRefNew.isEmpty())
        return false;
    if (ffnRefOld.compare(ffnRefNew, Qt::CaseInsensitive) == 0) {
        desktop::Beep();
        desktop::MsgBox(QStringLiteral("Заменяемый файл и заменяющий одинаковы."), desktop::vbExclamation,
                        gsProductTitle);
        return false;
    }
    std::shared_ptr<inventor::DocumentAccess> access;
    const std::optional<inventor::AccessDocument> document = OpenDocument(access, ffnParent);
    if (!document)
        return false;
    std::optional<inventor::AccessReference> reference;
    Try([&] {
        for (const inventor::AccessReference& r : document->ReferencedFileDescriptors()) {
            if (r.FullFileName().compare(ffnRefOld, Qt::CaseInsensitive) == 0) {
                reference = r;
                break;
            }
        }
    });
    if (!reference) {
        CloseAll(access);
        return false;
    }

    const QString sep = QDir::separator();
    const QStringList parentParts = ffnParent.split(sep);
    const QStringList oldParts = ffnRefOld.split(sep);
    const QStringList newParts = ffnRefNew.split(sep);
    qsizetype shared = 0;
    while (shared < qMin(oldParts.size(), newParts.size())
           && oldParts[shared].compare(newParts[shared], Qt::CaseInsensitive) == 0)
        ++shared;
    const QString question = QStringLiteral("Вы действительно хотите в файле") + kCrLf
                             + ShortPath(parentParts, shared) + kCrLf + kCrLf + QStringLiteral("модель") + kCrLf
                             + ShortPath(oldParts, shared) + kCrLf + kCrLf + QStringLiteral("заменить на модель")
                             + kCrLf + ShortPath(newParts, shared) + QStringLiteral("?");

    const inventor::Status repointed = reference->ReplaceReference(ffnRefNew);
    const bool switched = repointed && reference->FullFileName().compare(ffnRefNew, Qt::CaseInsensitive) == 0;
    bool result = false;
    if (!repointed) {
        desktop::Beep();
        desktop::MsgBox(QStringLiteral("Модель не будет заменена.") + kCrLf
                            + QStringLiteral("Вероятно, новая модель значительно отличается от старой."),
                        desktop::vbExclamation, gsProductTitle);
    } else if (!switched) {
        desktop::Beep();
        desktop::MsgBox(QStringLiteral("Модель не будет заменена."), desktop::vbExclamation, gsProductTitle);
    } else if (desktop::MsgBox(question, desktop::vbQuestion | desktop::vbOKCancel, gsProductTitle) == desktop::vbOK) {
        // Only a save that raised the file's counter by one has taken.
        qint64 counter = -1;
        Try([&] {
            counter = document->SaveCount();
            inventor::AccessSaveSet saves = access->SaveSet();
            saves.AddFileToSave(*document, document->FullFileName());
            Take(saves.ExecuteSave());
        });
        if (counter < 0 || document->SaveCount() != counter + 1) {
            desktop::MsgBox(QStringLiteral("Модель не заменена.") + kCrLf
                                + QStringLiteral("Возможно, не хватает прав доступа."),
                            desktop::vbExclamation, gsProductTitle);
        } else {
            result = true;
            Try([&] {
                if (!oAipApp)
                    return;
                Try([&] { (void)Take(Take(oAipApp->Documents()).ItemByName(ffnParent)); });
                Take(Take(Take(oAipApp->CommandManager()).ControlDefinitions(QStringLiteral("AppRefreshCmd")))
                         .Execute());
            });
            desktop::Beep();
        }
    }
    CloseAll(access);
    return result;
}
