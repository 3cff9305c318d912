#include "screens/common/limited_line_edit.h"

#include <algorithm>

namespace kn {

namespace {
constexpr int kNoLimit = 32767;  // QLineEdit's own "no limit"
}

LimitedLineEdit::LimitedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // The box never takes more than it holds or the limit allows, whichever is larger:
    // an over-long value can be shortened but not lengthened.
    connect(this, &QLineEdit::textChanged, this, &LimitedLineEdit::relimit);
}

void LimitedLineEdit::setTypingLimit(int limit)
{
    m_limit = limit > 0 && limit < kNoLimit ? limit : 0;
    relimit();
}

void LimitedLineEdit::adoptTypingLimit()
{
    setTypingLimit(maxLength());
}

void LimitedLineEdit::setText(const QString& text)
{
    if (m_limit > 0 && text.size() > maxLength())
        setMaxLength(std::min<int>(int(text.size()), kNoLimit));
    QLineEdit::setText(text);
    // A value put there is shown from its start, as the operator reads it.
    setCursorPosition(0);
}

void LimitedLineEdit::relimit()
{
    const int wanted = m_limit > 0 ? std::max<int>(m_limit, int(text().size())) : kNoLimit;
    if (maxLength() != wanted)
        setMaxLength(std::min(wanted, kNoLimit));
}

} // namespace kn
