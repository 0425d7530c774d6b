#pragma once

// A picture of the stored Lastgang in a window of its own: "Tagesverlauf"
// (with "in kW" and ← / → for the day), "Jahresbild" or "Grundlast", with
// "Drucken" for one A4 page and "Schließen". The Zählerbuch decides the
// day's profile (P25 once there are solar readings) and Tarife.csv or the
// settings the price of the base load's euro; both are read when the window
// opens.

#include <QWidget>
#include <memory>

#include "loadcurve/dialog/lastgang_picture_kind.h"
#include "loadcurve/dialog/lastgang_picture_widget.h"
#include "loadcurve/lastgang_file.h"
#include "platform/dialogs/dialog.h"
#include "record/data_folders.h"

// What the picture shows, from the Lastgang and the files of the folder.
LastgangPictureData LastgangPictureDataOf(const Lastgang& lastgang, DataFolder folder);

class CLastgangPictureDlg : public platform::Dialog {
 public:
  CLastgangPictureDlg(LastgangPicture kind, LastgangPictureData data);

  LastgangPictureWidget* Picture() const { return m_pPicture; }

 protected:
  bool OnInitDialog() override;

 private:
  void OnUnit();
  void OnPrint();

  LastgangPicture m_kind;
  LastgangPictureData m_data;
  LastgangPictureWidget* m_pPicture = nullptr;  // owned by its window
};

// A modal window over `parent` with the picture of the stored Lastgang,
// "Drucken" and "Schließen"; `folder` is the data folder the Lastgang.csv
// and Zaehlerbuch.csv are in.
void ShowLastgangPicture(QWidget* parent, LastgangPicture picture, const Lastgang& lastgang,
                         DataFolder folder);
