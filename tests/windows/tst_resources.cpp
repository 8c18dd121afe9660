// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// The built mirtavo.exe carries its icon and version information, read back the way Explorer reads them.

#include <QFile>
#include <QTest>

#include <windows.h>

#include <set>
#include <utility>

namespace {

using Sizes = std::set<std::pair<int, int>>;

// The icon directory of an .ico file and of a group-icon resource share their first fields: reserved, type, count,
// then entries that begin with width and height (0 meaning 256). Only the entry sizes differ.
Sizes iconSizes(const QByteArray &directory, int entrySize)
{
    Sizes sizes;
    // Anything shorter than the 6-byte header gives an empty set.
    if (directory.size() < 6) {
        return sizes;
    }
    // The count is a little-endian 16-bit value at offset 4. The uchar casts keep bytes above 127
    // from turning negative.
    const int count = uchar(directory[4]) | uchar(directory[5]) << 8;
    // An entry is read only if it lies wholly within the data: with 16-byte entries the third
    // needs 6 + 3 * 16 = 54 bytes, so 53 bytes give two entries whatever the count says.
    for (int i = 0; i < count && 6 + (i + 1) * entrySize <= directory.size(); ++i) {
        const int width = uchar(directory[6 + i * entrySize]);
        const int height = uchar(directory[6 + i * entrySize + 1]);
        // Being a set, it ignores the order of images and merges those of equal size.
        sizes.insert({width ? width : 256, height ? height : 256});
    }
    return sizes;
}

QString versionString(const QByteArray &info, const char *name)
{
    // Strings are looked up only in the block for language 0409 and code page 04B0; strings stored
    // under another block are not found.
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + QString::fromLatin1(name).toStdWString();
    void *value = nullptr;
    UINT length = 0;
    // The zero check also keeps the length below from becoming -1, which fromWCharArray takes as
    // "read up to the terminator".
    if (!VerQueryValueW(info.constData(), key.c_str(), &value, &length) || length == 0) {
        return {};
    }
    // The length counts the terminating null, so "Mirtavo" reports 8 and 7 characters are copied
    // out of info.
    return QString::fromWCharArray(static_cast<const wchar_t *>(value), int(length) - 1);
}

} // namespace

// The version tests query the one block that initTestCase() loads; the icon test opens the
// executable by itself.
class TestResources : public QObject
{
    Q_OBJECT

private:
    const std::wstring m_executable = QStringLiteral(MIRTAVO_EXE).toStdWString();
    // Raw version block. The pointers VerQueryValueW returns lead into it, so it must stay
    // unchanged while they are in use.
    QByteArray m_info;

private slots:
    // Qt Test runs this first and skips the other tests if it fails.
    void initTestCase()
    {
        const DWORD size = GetFileVersionInfoSizeW(m_executable.c_str(), nullptr);
        QVERIFY2(size > 0, "the executable has no version information");
        m_info.resize(size);
        QVERIFY(GetFileVersionInfoW(m_executable.c_str(), 0, size, m_info.data()));
    }

    void fixedVersionIsTheProjectVersion()
    {
        void *value = nullptr;
        UINT length = 0;
        // The root path "\\" selects the fixed, language-independent part.
        QVERIFY(VerQueryValueW(m_info.constData(), L"\\", &value, &length));
        QCOMPARE(length, UINT(sizeof(VS_FIXEDFILEINFO)));
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
        QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
        const QString version = QStringLiteral("%1.%2.%3.%4")
                                    .arg(HIWORD(fixed->dwFileVersionMS))
                                    .arg(LOWORD(fixed->dwFileVersionMS))
                                    .arg(HIWORD(fixed->dwFileVersionLS))
                                    .arg(LOWORD(fixed->dwFileVersionLS));
        QCOMPARE(version, QStringLiteral(MIRTAVO_VERSION ".0"));
        QCOMPARE(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        QCOMPARE(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
    }

    void strings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The strings carry the version without the ".0" that the fixed part adds.
        QTest::newRow("file version") << "FileVersion" << MIRTAVO_VERSION;
        QTest::newRow("product version") << "ProductVersion" << MIRTAVO_VERSION;
        QTest::newRow("product name") << "ProductName"
                                      << "Mirtavo";
        QTest::newRow("description") << "FileDescription"
                                     << "Mirtavo password generator";
        QTest::newRow("original name") << "OriginalFilename"
                                       << "mirtavo.exe";
    }

    void strings()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(versionString(m_info, name.toLatin1().constData()), expected);
    }

    // The icon holds every image of the key icon, 16, 32 and 48 pixels among them.
    void iconIsTheKeyIcon()
    {
        // Loaded as data, the executable is mapped for its resources without its code being run.
        HMODULE module
            = LoadLibraryExW(m_executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY(module);
        HRSRC found = nullptr;
        // The first group icon, the one Explorer shows.
        EnumResourceNamesW(
            module, RT_GROUP_ICON,
            [](HMODULE from, LPCWSTR, LPWSTR name, LONG_PTR first) -> BOOL {
                *reinterpret_cast<HRSRC *>(first) = FindResourceW(from, name, RT_GROUP_ICON);
                // FALSE ends the enumeration after the first name. The outcome is judged by found,
                // whose address travels through the LONG_PTR.
                return FALSE;
            },
            reinterpret_cast<LONG_PTR>(&found));
        QVERIFY2(found, "the executable has no icon");
        const auto *data = static_cast<const char *>(LockResource(LoadResource(module, found)));
        // QByteArray copies the bytes, which has to happen before FreeLibrary unmaps the memory
        // data points to.
        const QByteArray group(data, int(SizeofResource(module, found)));
        FreeLibrary(module);

        QFile ico(QStringLiteral(MIRTAVO_ICO));
        QVERIFY(ico.open(QIODevice::ReadOnly));
        // File entries take 16 bytes because they end in a 4-byte offset; resource entries end in
        // a 2-byte ID and take 14.
        const Sizes expected = iconSizes(ico.readAll(), 16);
        // Without this, two empty sets would compare equal below.
        QVERIFY(expected.count({16, 16}) && expected.count({32, 32}) && expected.count({48, 48}));
        QVERIFY(iconSizes(group, 14) == expected);
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
