#pragma once

// The application's version as the numbers major, minor and revision, which Qt keeps only as one string.

#include <QString>

struct ApplicationVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// Parses "1.1.0"; missing or unreadable parts count as 0.
ApplicationVersion parseVersion(const QString &version);

// The version set on the application object.
ApplicationVersion applicationVersion();
