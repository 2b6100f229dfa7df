#include "platform/Settings.h"

#include "platform/WndQt.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace Settings {

namespace {

const char* const kGroupDword = "REG_DWORD";
const char* const kGroupString = "REG_SZ";
const char* const kGroupList = "REG_MULTI_SZ";

// The parts of a key path, separators "\" and "/", empty parts dropped.
QStringList KeyParts(const CString& keyPath)
{
    QString text = QxToQString(keyPath);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The file's name and the groups of the subkeys inside it.
bool SplitKey(const CString& keyPath, QString& fileName, QString& subGroup)
{
    QStringList parts = KeyParts(keyPath);
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.pop_front();
    if (parts.isEmpty())
        return false;
    fileName = parts.takeFirst();
    // A name that could leave the maker's folder is no key.
    if (fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    subGroup = parts.join(QLatin1Char('/'));
    return true;
}

QString ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The open file of the batch under way, if any (user-interface thread).
struct OpenBatch
{
    QString path;
    std::unique_ptr<QSettings> settings;
};
OpenBatch& CurrentBatch()
{
    static OpenBatch batch;
    return batch;
}

QString FilePath(const QString& fileName)
{
    const QString folder = ConfigFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QLatin1String(MakerName) + QLatin1Char('/') + fileName + QLatin1String(".conf"));
}

// The settings of a key's file: the batch's when one is under way for it.
class Handle
{
public:
    QSettings* operator->() const { return m_p; }
    QSettings& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool InBatch() const { return m_bBatch; }

    std::unique_ptr<QSettings> owned;
    QSettings* m_p = nullptr;
    bool m_bBatch = false;
};

Handle Open(HKEY root, const CString& keyPath, QString& group)
{
    Handle handle;
    if (root != HKEY_CURRENT_USER)
        return handle;
    QString fileName;
    if (!SplitKey(keyPath, fileName, group))
        return handle;
    const QString path = FilePath(fileName);
    if (path.isEmpty())
        return handle;
    OpenBatch& batch = CurrentBatch();
    if (batch.settings && batch.path == path) {
        handle.m_p = batch.settings.get();
        handle.m_bBatch = true;
        return handle;
    }
    handle.owned = std::make_unique<QSettings>(path, QSettings::IniFormat);
    handle.m_p = handle.owned.get();
    return handle;
}

QString ValueKey(const QString& group, const char* typeGroup, const CString& name)
{
    QString key = group.isEmpty() ? QString() : group + QLatin1Char('/');
    return key + QLatin1String(typeGroup) + QLatin1Char('/') + QxToQString(name);
}

bool ParseDword(const QString& text, DWORD& value)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    qulonglong n = 0;
    if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        n = trimmed.mid(2).toULongLong(&ok, 16);
    } else if (trimmed.startsWith(QLatin1Char('-'))) {
        const qlonglong s = trimmed.toLongLong(&ok, 10);
        ok = ok && s >= -2147483648LL;
        n = static_cast<qulonglong>(static_cast<std::uint32_t>(static_cast<std::int32_t>(s)));
    } else {
        n = trimmed.toULongLong(&ok, 10);
    }
    if (!ok || n > 0xFFFFFFFFull)
        return false;
    value = static_cast<DWORD>(n);
    return true;
}

// Removes the value of the name under every type group but keep.
void RemoveOtherTypes(QSettings& settings, const QString& group, const CString& name, const char* keep)
{
    for (const char* typeGroup : {kGroupDword, kGroupString, kGroupList}) {
        if (typeGroup != keep)
            settings.remove(ValueKey(group, typeGroup, name));
    }
}

bool Finish(const Handle& handle)
{
    if (handle.InBatch())
        return true;
    handle->sync();
    return handle->status() == QSettings::NoError;
}

} // namespace

CString FileOfKey(const CString& keyPath)
{
    QString fileName, group;
    if (!SplitKey(keyPath, fileName, group))
        return CString();
    return QxFromQString(FilePath(fileName));
}

DWORD ValueType(HKEY root, const CString& keyPath, const CString& name)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings)
        return REG_NONE;
    if (settings->contains(ValueKey(group, kGroupDword, name)))
        return REG_DWORD;
    if (settings->contains(ValueKey(group, kGroupString, name)))
        return REG_SZ;
    if (settings->contains(ValueKey(group, kGroupList, name)))
        return REG_MULTI_SZ;
    return REG_NONE;
}

bool ReadDword(HKEY root, const CString& keyPath, const CString& name, DWORD& value)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings)
        return false;
    const QVariant stored = settings->value(ValueKey(group, kGroupDword, name));
    if (!stored.isValid())
        return false;
    return ParseDword(stored.toString(), value);
}

bool ReadString(HKEY root, const CString& keyPath, const CString& name, CString& value)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings)
        return false;
    const QVariant stored = settings->value(ValueKey(group, kGroupString, name));
    if (!stored.isValid())
        return false;
    // A text with commas reads back as a list of its parts.
    if (stored.typeId() == QMetaType::QStringList)
        value = QxFromQString(stored.toStringList().join(QLatin1String(", ")));
    else
        value = QxFromQString(stored.toString());
    return true;
}

bool ReadStringList(HKEY root, const CString& keyPath, const CString& name, CStringArray& values)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings)
        return false;
    const QVariant stored = settings->value(ValueKey(group, kGroupList, name));
    if (!stored.isValid())
        return false;
    // A list of one text is stored as that text.
    const QStringList list = stored.typeId() == QMetaType::QStringList ? stored.toStringList()
                                                                        : QStringList{stored.toString()};
    CStringArray read;
    for (const QString& item : list) {
        if (item.isEmpty())
            break;
        read.Add(QxFromQString(item));
    }
    // A list without texts reads as no list.
    if (read.GetSize() == 0)
        return false;
    values.RemoveAll();
    values.Append(read);
    return true;
}

bool WriteDword(HKEY root, const CString& keyPath, const CString& name, DWORD value)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings || name.IsEmpty())
        return false;
    RemoveOtherTypes(*settings, group, name, kGroupDword);
    settings->setValue(ValueKey(group, kGroupDword, name), static_cast<qulonglong>(value));
    return Finish(settings);
}

bool WriteString(HKEY root, const CString& keyPath, const CString& name, const CString& value)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings || name.IsEmpty())
        return false;
    RemoveOtherTypes(*settings, group, name, kGroupString);
    settings->setValue(ValueKey(group, kGroupString, name), QxToQString(value));
    return Finish(settings);
}

bool WriteStringList(HKEY root, const CString& keyPath, const CString& name, const CStringArray& values)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings || name.IsEmpty())
        return false;
    RemoveOtherTypes(*settings, group, name, kGroupList);
    QStringList list;
    for (int i = 0; i < values.GetSize(); ++i)
        list.append(QxToQString(values[i]));
    settings->setValue(ValueKey(group, kGroupList, name), list);
    return Finish(settings);
}

bool DeleteValue(HKEY root, const CString& keyPath, const CString& name)
{
    QString group;
    auto settings = Open(root, keyPath, group);
    if (!settings)
        return false;
    RemoveOtherTypes(*settings, group, name, nullptr);
    return Finish(settings);
}

Batch::Batch(HKEY root, const CString& keyPath)
{
    QString fileName, group;
    OpenBatch& batch = CurrentBatch();
    if (root != HKEY_CURRENT_USER || batch.settings || !SplitKey(keyPath, fileName, group))
        return;
    const QString path = FilePath(fileName);
    if (path.isEmpty())
        return;
    batch.path = path;
    batch.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    m_bActive = true;
}

Batch::~Batch()
{
    Commit();
}

bool Batch::Commit()
{
    if (!m_bActive)
        return false;
    m_bActive = false;
    OpenBatch& batch = CurrentBatch();
    batch.settings->sync();
    const bool bWritten = batch.settings->status() == QSettings::NoError;
    batch.settings.reset();
    batch.path.clear();
    return bWritten;
}

} // namespace Settings
