#pragma once
// The company master record: name, billing name, address, telephone, fax, tax id, the software
// credit line and the logo (stored as the picture file's bytes in 公司基本資料.IMAGE).
#include <QByteArray>
#include <QWidget>

class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QToolBar;

// The fixed software credit line of txt系統設定.
extern const QString kSoftwareCreditLine;

class frm公司基本資料 : public QWidget {
public:
    explicit frm公司基本資料(QWidget* parent = nullptr);

    bool hasLogo() const { return mblnHasLogo; }
    QString logoFile() const { return mstrLogoFile; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadCompanyRecord();
    void SaveCompanyRecord();
    void ShowLogoThumbnail(const QImage& picture);
    void ChooseLogo();
    void ClearLogo();
    void ViewLogo();
    static bool WriteWorkFile(const QString& path, const QByteArray& bytes, QString& error);

    QToolBar* Toolbar1 = nullptr;
    QLineEdit *txt公司名稱 = nullptr, *txt啟用日期 = nullptr, *txt請款名稱 = nullptr, *txt公司地址 = nullptr,
              *txt電話 = nullptr, *txt傳真 = nullptr, *txt統一編號 = nullptr, *txt系統設定 = nullptr;
    QWidget* picDst2 = nullptr;
    QLabel* picSrc2 = nullptr;
    QLabel* imgView2 = nullptr;

    QString mstrLogoFile;
    bool mblnHasLogo = false;
    QByteArray m_logo;   // the bytes of the logo the window has (as in the work file)
    bool m_firstActivation = true;
};
