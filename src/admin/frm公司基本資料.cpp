#include "common/ModalChild.h"
#include "common/WaitCursor.h"
#include "admin/frm公司基本資料.h"
#include "admin/AdminUi.h"
#include "admin/Company.h"
#include "admin/frmPhotoView.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/core/NewFile.h"
#include "db/Database.h"
#include "db/Settings.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

const QString kSoftwareCreditLine = QStringLiteral("軟體設計：Zelvora 開發團隊");

namespace {

constexpr int kLogoWidth = 192;    // 2880 × 2220 twips
constexpr int kLogoHeight = 148;

} // namespace

frm公司基本資料::frm公司基本資料(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm公司基本資料"));
    setWindowTitle(QStringLiteral("系統參數設定"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = makeKeyedToolbar(this, QStringLiteral("Toolbar1"),
                                {{QStringLiteral("exit"), QStringLiteral("   離開   "), QStringLiteral("離開(ESC)")},
                                 {QStringLiteral("save"), QStringLiteral("儲存"), QStringLiteral("儲存(F8)")}});
    root->addWidget(Toolbar1);
    connect(toolAction(Toolbar1, QStringLiteral("exit")), &QAction::triggered, this, [this] { close(); });
    connect(toolAction(Toolbar1, QStringLiteral("save")), &QAction::triggered, this, [this] {
        if (OperationGuard::isActive(this)) return;
        OperationGuard guard(this);
        SaveCompanyRecord();
    });

    auto* body = new QWidget(this);
    auto* bodyLay = new QHBoxLayout(body);
    root->addWidget(body, 1);

    auto* fields = new QGridLayout;
    bodyLay->addLayout(fields, 1);
    int row = 0;
    auto addField = [&](QLineEdit*& box, const QString& name, const QString& label, int maxLength) {
        box = new QLineEdit(body);
        box->setObjectName(name);
        InstallCharacterLimit(*box, maxLength);   // a longer stored value is saved back whole
        InstallSelectAllOnFocus(box);
        auto* l = new QLabel(label, body);
        l->setObjectName(QStringLiteral("lbl") + name.mid(3));
        fields->addWidget(l, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
        return l;
    };
    addField(txt公司名稱, QStringLiteral("txt公司名稱"), QStringLiteral("公司名稱:"), 50);
    addField(txt啟用日期, QStringLiteral("txt啟用日期"), QStringLiteral("啟用日期:"), 7)->hide();
    txt啟用日期->hide();
    addField(txt請款名稱, QStringLiteral("txt請款名稱"), QStringLiteral("請款名稱:"), 50);
    addField(txt公司地址, QStringLiteral("txt公司地址"), QStringLiteral("公司地址:"), 100);
    addField(txt電話, QStringLiteral("txt電話"), QStringLiteral("電　　話:"), 20);
    addField(txt傳真, QStringLiteral("txt傳真"), QStringLiteral("傳　　真:"), 20);
    addField(txt統一編號, QStringLiteral("txt統一編號"), QStringLiteral("統一編號:"), 15);
    addField(txt系統設定, QStringLiteral("txt系統設定"), QStringLiteral("系統設定:"), 50);
    fields->setRowStretch(row, 1);
    fields->setColumnMinimumWidth(1, 380);
    SetDisabledLook(*txt系統設定);
    QWidget::setTabOrder(txt公司名稱, txt啟用日期);
    QWidget::setTabOrder(txt啟用日期, txt請款名稱);
    QWidget::setTabOrder(txt請款名稱, txt公司地址);
    QWidget::setTabOrder(txt公司地址, txt電話);
    QWidget::setTabOrder(txt電話, txt傳真);
    QWidget::setTabOrder(txt傳真, txt統一編號);

    auto* SSFrame1 = new QGroupBox(QStringLiteral("LOGO"), body);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* logoLay = new QVBoxLayout(SSFrame1);
    picDst2 = new QWidget(SSFrame1);
    picDst2->setObjectName(QStringLiteral("picDst2"));
    picDst2->setFixedSize(kLogoWidth, kLogoHeight);
    picDst2->setAutoFillBackground(true);
    picSrc2 = new QLabel(picDst2);
    picSrc2->setObjectName(QStringLiteral("picSrc2"));
    picSrc2->hide();
    imgView2 = new QLabel(picDst2);
    imgView2->setObjectName(QStringLiteral("imgView2"));
    imgView2->setScaledContents(true);
    imgView2->hide();
    logoLay->addWidget(picDst2);
    auto* logoButtons = new QHBoxLayout;
    auto* cmdLoadPhoto = new QPushButton(QStringLiteral("指定圖檔"), SSFrame1);
    cmdLoadPhoto->setObjectName(QStringLiteral("cmdLoadPhoto"));
    auto* cmdClear = new QPushButton(QStringLiteral("清除內容"), SSFrame1);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    auto* cmdDetail = new QPushButton(QStringLiteral("詳細檢視"), SSFrame1);
    cmdDetail->setObjectName(QStringLiteral("cmdDetail"));
    for (QPushButton* b : {cmdLoadPhoto, cmdClear, cmdDetail}) {
        b->setAutoDefault(false);
        logoButtons->addWidget(b);
    }
    logoLay->addLayout(logoButtons);
    logoLay->addStretch(1);
    bodyLay->addWidget(SSFrame1);
    connect(cmdLoadPhoto, &QPushButton::clicked, this, [this] { ChooseLogo(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { ClearLogo(); });
    connect(cmdDetail, &QPushButton::clicked, this, [this] { ViewLogo(); });

    root->addWidget(makeDateStatusBar(this));

    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    CenterForm(this);
    ClearFormInputs(*this);
    m_firstActivation = true;
}

void frm公司基本資料::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    mstrLogoFile = LogoWorkFile();
    if (!m_firstActivation) return;
    m_firstActivation = false;
    OperationGuard guard(this, OperationGuard::QueuedInput::Keep);
    setEnabled(false);
    LoadCompanyRecord();
    setEnabled(true);
    txt公司名稱->setFocus();
    SelectAllText(txt公司名稱);
}

void frm公司基本資料::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) mstrLogoFile = LogoWorkFile();
}

bool frm公司基本資料::WriteWorkFile(const QString& path, const QByteArray& bytes, QString& error)
{
    try {
        NewFileInPlace f(path);
        if (f.device().write(bytes) != bytes.size()) {
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.device().errorString());
            return false;
        }
        f.commit();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void frm公司基本資料::LoadCompanyRecord()
{
    ClearFormInputs(*this);
    LockControl(*txt系統設定);
    LetEventsRun();
    bool read = false;
    try {
        WaitCursor wait;
        const auto rec = ReadCompany(db::conn());
        read = true;
        if (rec) {
            txt公司名稱->setText(rec->公司名稱);
            txt請款名稱->setText(rec->請款名稱);
            txt公司地址->setText(rec->公司地址);
            txt電話->setText(rec->電話);
            txt傳真->setText(rec->傳真);
            txt統一編號->setText(rec->統一編號);
            txt啟用日期->setText(rec->啟用日期);
            txt系統設定->setText(rec->系統設定);
            if (rec->image.isEmpty()) {
                mblnHasLogo = false;
                m_logo.clear();
                imgView2->hide();
            } else {
                // The logo is kept even when this workstation cannot draw its format.
                mblnHasLogo = true;
                m_logo = rec->image;
                ShowLogoThumbnail(QImage::fromData(m_logo));
                QString error;
                if (!WriteWorkFile(mstrLogoFile, m_logo, error)) throw std::runtime_error(error.toStdString());
            }
        }
    } catch (const std::exception& ex) {
        // A save would write the empty boxes over the company data it could not read.
        if (!read) toolAction(Toolbar1, QStringLiteral("save"))->setEnabled(false);
        msg::reportError(QStringLiteral("取得公司基本資料錯誤"), ex, this);
    }
}

void frm公司基本資料::ShowLogoThumbnail(const QImage& picture)
{
    imgView2->hide();
    if (!mblnHasLogo || picture.isNull()) return;
    const QPixmap pix = QPixmap::fromImage(picture);
    picSrc2->setPixmap(pix);
    picSrc2->adjustSize();
    const int pw = pix.width(), ph = pix.height();
    const int fw = picDst2->width(), fh = picDst2->height();
    if (pw < fw && ph < fh) {
        imgView2->setGeometry((fw - pw) / 2, (fh - ph) / 2, pw, ph);
    } else {
        const double r = std::min(double(fw) / pw, double(fh) / ph);
        const int w = RoundHalfEven(pw * r), h = RoundHalfEven(ph * r);
        imgView2->setGeometry((fw - w) / 2, (fh - h) / 2, w, h);
    }
    imgView2->setPixmap(pix);
    imgView2->show();
}

void frm公司基本資料::ChooseLogo()
{
    msg::FileDialogRequest req;
    req.folder = db::programFolder();
    req.filter = QStringLiteral(
        "所有圖檔 (*.bmp *.ico *.wmf *.jpg *.jpeg *.gif *.png);;點陣圖 (*.bmp);;圖示檔(*.ico);;中繼檔 (*.wmf);;"
        "Jpeg檔 (*.jpg *.jpeg);;Gif檔 (*.gif);;PNG檔 (*.png);;所有檔案 (*)");
    req.filterIndex = 0;
    const QString path = msg::openFile(req, this);
    if (path.isEmpty()) return;

    // Nothing changes unless the file is a picture this workstation can show and the work file took it.
    const QString title = QStringLiteral("無法載入圖檔");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        msg::warning(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), f.errorString()), title, this);
        return;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) {
        msg::warning(QStringLiteral("無法辨識的圖檔格式或圖檔已損毀: %1").arg(QDir::toNativeSeparators(path)), title, this);
        return;
    }
    QString error;
    if (!WriteWorkFile(mstrLogoFile, bytes, error)) {
        msg::warning(error, title, this);
        return;
    }
    mblnHasLogo = true;
    m_logo = bytes;
    ShowLogoThumbnail(picture);
}

void frm公司基本資料::ClearLogo()
{
    imgView2->hide();
    mblnHasLogo = false;
}

void frm公司基本資料::ViewLogo()
{
    if (!mblnHasLogo) return;
    try {
        ModalChild viewer(new frmPhotoView(this));
        viewer->mstrPictureName = mstrLogoFile;
        viewer.exec();
    } catch (const std::exception&) {
    }
}

void frm公司基本資料::SaveCompanyRecord()
{
    if (!toolAction(Toolbar1, QStringLiteral("save"))->isEnabled()) return;
    CompanyRecord rec;
    rec.公司名稱 = txt公司名稱->text();
    rec.請款名稱 = txt請款名稱->text();
    rec.公司地址 = txt公司地址->text();
    rec.電話 = txt電話->text();
    rec.傳真 = txt傳真->text();
    rec.統一編號 = txt統一編號->text();
    rec.啟用日期 = txt啟用日期->text();
    rec.系統設定 = txt系統設定->text();
    if (mblnHasLogo) rec.image = m_logo;
    try {
        BusyPointer busy;
        WriteCompany(db::conn(), rec);
    } catch (const std::exception& ex) {
        msg::reportError(QStringLiteral("儲存錯誤"), ex, this);
        return;
    }
    msg::info(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
}

bool frm公司基本資料::eventFilter(QObject* o, QEvent* e)
{
    if (o == txt系統設定 && e->type() == QEvent::FocusIn) {
        txt系統設定->selectAll();
        txt系統設定->setText(kSoftwareCreditLine);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_F8:
            if (!OperationGuard::isActive(this)) {
                OperationGuard guard(this);
                SaveCompanyRecord();
            }
            return true;
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (o == txt公司名稱) txt請款名稱->setText(txt公司名稱->text());
            focusNextChild();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(o, e);
}
