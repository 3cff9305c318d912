/*
 * Builds a fixed-size wait box that only its owner ends, by destroying it: closeEvent ignores
 * every close, reject does nothing, and the window flags ask for a title bar without a close
 * button. The animation is loaded from the program folder when the file exists and decodes;
 * otherwise the picture is hidden and picturePath stays empty. refresh steps the animation one
 * frame by hand and handles pending non-input events, because the owner's work holds the event
 * loop.
 */
#include "mainwindow/frm_waiting.h"

#include "platform/paths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace kn {

FrmWaiting::FrmWaiting(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmWaiting"));
    setWindowTitle(QStringLiteral("Creating Indexes"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("ImgTurnbook"));
    m_picture->setFixedSize(64, 48);
    const QString picture = ProgramFile(QStringLiteral("turnbook.gif"));
    if (QFileInfo::exists(picture)) {
        m_movie = new QMovie(picture, QByteArray(), this);
        if (m_movie->isValid()) {
            m_picturePath = picture;
            m_picture->setMovie(m_movie);
            m_movie->start();
        }
    }
    m_picture->setVisible(!m_picturePath.isEmpty());

    auto* waiting = new QLabel(QStringLiteral("Please wait.... "), this);
    waiting->setObjectName(QStringLiteral("LblWaiting"));
    auto* estimate = new QLabel(QStringLiteral("Estimated time: 10-15 minutes"), this);
    estimate->setObjectName(QStringLiteral("LblTimeEstimate"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(waiting);
    texts->addWidget(estimate);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(m_picture);
    layout->addLayout(texts);
    // Fixed to the layout's size hint after the picture's visibility is set, so a missing picture
    // gives a smaller box.
    setFixedSize(sizeHint());
}

FrmWaiting::~FrmWaiting() = default;

void FrmWaiting::refresh()
{
    if (m_movie)
        m_movie->jumpToNextFrame();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmWaiting::closeEvent(QCloseEvent* event)
{
    // Only the work that showed the box ends it.
    event->ignore();
}

void FrmWaiting::reject()
{
    // Escape does not close the box either.
}

} // namespace kn
