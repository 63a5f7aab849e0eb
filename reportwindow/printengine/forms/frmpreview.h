#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace vantrel::print {

// "Print Preview": the pages of the engine's shared job on a sheet of paper at a chosen zoom,
// with paging, panning by mouse and keys, the page's information and the print command. It
// works in millimetres of the screen; it draws once it has its first size, and closes with
// Close, "close" or after "print".
class frmPreview : public QWidget
{
    Q_OBJECT
public:
    frmPreview(PrintEngine &engine, QWidget *owner);
    ~frmPreview() override;

    // The resolution of the page picture, which pagination for the preview uses.
    double pageDpiX() const;
    double pageDpiY() const;

    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // The zoom last drawn (1 is 100 %).
    double zoom() const { return m_drawnZoom; }
    // The page picture as last drawn.
    const QImage &pageImage() const { return m_image; }

    // Redraws the page at the zoom chosen in the zoom list.
    void redraw();

    // What Print runs in place of printing the job shown: for a caller that plans its pages on
    // the sheet the print dialog settles, and so makes the job again for the printer chosen.
    void setPrintCommand(std::function<void()> print) { m_printCommand = std::move(print); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void runButton(const QString &key);
    bool handleKey(QKeyEvent *event);
    void positionPicture();
    void stepBar(QScrollBar *bar, int by);
    void showPage(int page);
    void goTo();
    void printJob();
    void info();
    double mmToPxX(double mm) const;
    double mmToPxY(double mm) const;
    double pxToMmX(double px) const;
    double pxToMmY(double px) const;
    void pressOnPage(QMouseEvent *event);
    void dragPage(QMouseEvent *event);
    void releasePage();

    PrintEngine &m_engine;
    std::shared_ptr<clsPrint> m_job;
    std::function<void()> m_printCommand;
    bool m_initialised = false;
    bool m_dragging = false;
    int m_page = 1;
    int m_pageCount = 0;
    double m_drawnZoom = 0;
    int m_drawnPage = 0;
    QSize m_drawnSize;
    double m_sheetWidth = 0;
    double m_sheetHeight = 0;
    int m_offX = 0;
    int m_offY = 0;
    QPoint m_dragDistance;
    QImage m_image;

    QToolBar *m_toolBar = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_status = nullptr;
    QLineEdit *m_goto = nullptr;
    QScrollBar *m_hs = nullptr;
    QScrollBar *m_vs = nullptr;
    QFrame *m_container = nullptr;
    QWidget *m_pagePicture = nullptr;
    QLabel *m_logo = nullptr;
};

} // namespace vantrel::print
