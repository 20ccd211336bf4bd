#include "platform/files/FileError.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace sprout {
namespace {

struct TReason
{
    int Code;
    const char16_t *Text;
};

// The errors a file operation meets in practice; any other is named by its number and the system's text.
const TReason kReasons[] = {
    {ENOSPC, u"на диске нет свободного места"},
    {EDQUOT, u"превышена дисковая квота пользователя"},
    {EFBIG, u"файл больше, чем допускает система"},
    {EACCES, u"нет прав доступа"},
    {EPERM, u"операция не разрешена"},
    {EROFS, u"носитель доступен только для чтения"},
    {ENOENT, u"файл или папка не найдены"},
    {EEXIST, u"файл или папка с таким именем уже существуют"},
    {EISDIR, u"это папка, а не файл"},
    {ENOTDIR, u"часть пути не является папкой"},
    {ENOTEMPTY, u"папка не пуста"},
    {ENAMETOOLONG, u"слишком длинное имя файла"},
    {ELOOP, u"слишком много символических ссылок в пути"},
    {EXDEV, u"файлы лежат на разных файловых системах"},
    {EBUSY, u"файл или папка заняты"},
    {ETXTBSY, u"файл занят выполняющейся программой"},
    {EIO, u"ошибка ввода-вывода носителя"},
    {ENOMEM, u"недостаточно памяти"},
    {EMFILE, u"открыто слишком много файлов"},
    {ENFILE, u"в системе открыто слишком много файлов"},
    {EINVAL, u"недопустимая операция для этого файла"},
    {ESTALE, u"файл на сетевом диске больше недоступен"},
    {ENXIO, u"устройство недоступно"},
    {ENODEV, u"устройство недоступно"},
};

QString SystemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Qt's messages for failed calls end with its text for the error: its own English one for a few errors
// (ENOENT, EACCES, ENOSPC, ...), the system's in the session's language for the others. The error is found by
// that ending.
int CodeNamedBy(const QString &message)
{
    for (const TReason &r : kReasons)
        for (const QString &text : {qt_error_string(r.Code), SystemText(r.Code)})
            if (!text.isEmpty() && message.endsWith(text))
                return r.Code;
    return 0;
}

QString ReasonOf(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ReadError: return QStringLiteral(u"ошибка чтения файла");
    case QFileDevice::WriteError: return QStringLiteral(u"ошибка записи файла");
    case QFileDevice::FatalError: return QStringLiteral(u"неустранимая ошибка файла");
    case QFileDevice::ResourceError: return QStringLiteral(u"недостаточно места на диске или ресурсов системы");
    case QFileDevice::OpenError: return QStringLiteral(u"файл не удалось открыть");
    case QFileDevice::AbortError: return QStringLiteral(u"операция прервана");
    case QFileDevice::TimeOutError: return QStringLiteral(u"истекло время ожидания");
    case QFileDevice::RemoveError: return QStringLiteral(u"файл не удалось удалить");
    case QFileDevice::RenameError: return QStringLiteral(u"файл не удалось переименовать");
    case QFileDevice::PositionError: return QStringLiteral(u"ошибка позиционирования в файле");
    case QFileDevice::ResizeError: return QStringLiteral(u"не удалось изменить размер файла");
    case QFileDevice::PermissionsError: return QStringLiteral(u"не удалось изменить права доступа к файлу");
    case QFileDevice::CopyError: return QStringLiteral(u"файл не удалось скопировать");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError: break;
    }
    return QStringLiteral(u"ошибка файловой системы");
}

} // namespace

QString FileErrorReason(int code)
{
    for (const TReason &r : kReasons)
        if (r.Code == code)
            return QString::fromUtf16(r.Text);
    return QStringLiteral(u"ошибка файловой системы № %1 (%2)").arg(code).arg(SystemText(code));
}

QString FileErrorReason(const QFileDevice &file)
{
    if (const int code = CodeNamedBy(file.errorString()))
        return FileErrorReason(code);
    return ReasonOf(file.error());
}

QString FileErrorReason(const std::error_code &code)
{
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return FileErrorReason(code.value());
    return QStringLiteral(u"ошибка файловой системы");
}

} // namespace sprout
