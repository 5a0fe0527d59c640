#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class numberTextArea;

// The attribute prompt ("Edit Report Attributes"): two labelled fields with OK and Cancel, and
// three rows (a column width with its unit, an alignment) that stay hidden unless a caller
// shows them. The style window relabels and prefills it as a one- or two-field prompt, shows
// it as a sheet, and reads the fields back when action is 1.
class wEditReport : public QDialog {
    Q_OBJECT
public:
    explicit wEditReport(QWidget* parent = nullptr);

    // Shows the prompt as a sheet of the window (application-modal without one) and returns
    // once OK or Cancel has hidden it.
    void ShowModalWithin(QWidget* window);

    // The row labels, indexes 0 to 3 ("Name", "Display Name", "Column Width", "Alignment").
    QLabel* stLabel(int index) const;

    QLineEdit* efName = nullptr;
    QLineEdit* efWebName = nullptr;
    numberTextArea* efColumnWidth = nullptr;
    QComboBox* pmWidthUnit = nullptr;
    QComboBox* pmAlign = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

    // How the prompt was left: 1 after OK, 0 after Cancel.
    int action = 0;

public slots:
    void reject() override; // Escape and the close box are Cancel

private:
    void bOK_Action();
    void bCancel_Action();

    QList<QLabel*> labels_;
};
