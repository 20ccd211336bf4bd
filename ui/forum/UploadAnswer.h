#pragma once
// The image host's answer page: the script lines that carry the uploaded picture's link and its preview.

#include <QString>

namespace sprout {

// The two links of the answer; each empty when its marker or end mark is missing.
struct TUploadLinks
{
    QString Picture;
    QString Preview;
};
TUploadLinks ParseUploadAnswer(const QString &Text);

} // namespace sprout
