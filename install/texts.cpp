// texts.cpp - the installer's text tables. The English row is the
// program's own; the other rows are our translations, which leave out the
// last two messages.
#include "texts.h"
#include "state.h"

// Display names of the languages, indexed like lang_index and like every other table here, so
// entry i names row i of msg_table, startup_msgs, button_labels and menu_items. Accented letters
// are written as byte escapes. Where an escape is followed by a letter that is also a hex digit,
// the literal is split into two adjacent literals. The compiler then joins them, instead of
// reading the letter as part of a longer escape.
const char *const lang_names[LANGUAGES] = {"English", "Deutsch", "Fran\x87" "ais", "Espa\xa4ol", "Svenska", "Italiano"};
// One name per language, in the same order as lang_names. Each is plain uppercase ASCII and at
// most eight characters, so unlike the display names these carry no escaped bytes.
const char *const lang_dirs[LANGUAGES] = {"ENGLISH", "DEUTSCH", "FRANCAIS", "ESPANOL", "SVENSKA", "ITALIANO"};

// Message rows, one per language, with 67 columns addressed by the MSG_ constants. Row 0 fills
// every column, but the other rows stop after column 64. Aggregate initialization
// value-initializes the columns left out to null, so columns 65 and 66 are null outside English.
// Columns 13, 17 to 19, 22, 24, 30 and 53 to 55 are printf formats, and a translation must keep
// the English conversions in the same order. Column 2 is the confirming key, and each row quotes
// that same letter in columns 36 and 56.
const char *const msg_table[LANGUAGES][MESSAGES] = {
    {
        "KORVANE '97 INSTALL", "KORVANE '97 SETUP", "y", "Press F1 for Help", "Sound Card:",
        "4-Button Joypad", "No", "Yes", "Press a Key", "Playing Sample", "Press a Key to Stop",
        "Type of installation:", "Available hard drive space", "%.1f Mb", "Recommended", "Maximum",
        "Enter the full path for the installation:", "Drive %c: Has no disk in it",
        "Unable to read drive %c:", "Error accessing drive %c:", "Invalid path",
        "You cannot install to a floppy drive", "%c: is not a valid drive",
        "You cannot install to your CD", "Drive %c: Cannot be written to",
        "Each directory name in the path", "Must be 8 characters or shorter",
        "No more than 3 characters", "may follow a period in a directory name.",
        "Will abort after finished copying file", "Installing %s", "WARNING:  There is not",
        "enough free space", "on your hard drive for this install",
        "If you are copying over a previous install or",
        "you are using disk-compression software, you may have enough room.",
        "Press 'y' to continue with the install or", "any other key to go back.", "CD-ONLY install",
        "RECOMMENDED install", "MAXIMUM install", "Install size:", "Free space:",
        "Press and Hold ESC to Abort", "Required Files", "Install Aborted", "Your hard drive is full",
        "WARNING:  An error occurred during install", "Some files may not have been copied",
        "Install complete", "Type 'KORVA' at the DOS Prompt to Play",
        "Type 'ZIDODO' at the DOS Prompt to Play", "Please select your sound card",
        "Incorrect file size: '%s'  %d  %d", "Error reading file '%s'",
        "The directory - %s - already exists.",
        "Press 'y' to continue install and overwrite existing files.", "Press any other key to cancel.",
        "ERROR: Windows 95 Desktop directory not found.", "Hi-Res Videos", "Front End Anims",
        "Play-by-Play", "Install Options", "Game Install", "Options", "Space Required",
        "ALT + underlined key toggles option.",
    },
    {
        "KORVANE '97 INSTALLATION", "KORVANE '97 SETUP", "j", "F1 dr\x81" "cken f\x81r Hilfe", "Soundkarte:",
        "4-Tasten-Joypad", "Nein", "Ja", "Taste dr\x81" "cken", "Beispiel l\x84uft", "Taste dr\x81" "cken zum Anhalten",
        "Art der Installation:", "Freier Platz auf der Festplatte", "%.1f MB", "Empfohlen", "Maximal",
        "Vollst\x84ndigen Pfad f\x81r die Installation eingeben:", "Laufwerk %c: Kein Datentr\x84ger",
        "Laufwerk %c: nicht lesbar", "Fehler beim Zugriff auf Laufwerk %c:", "Ung\x81ltiger Pfad",
        "Keine Installation auf Diskettenlaufwerke", "%c: ist kein g\x81ltiges Laufwerk",
        "Keine Installation auf die CD", "Laufwerk %c: ist schreibgesch\x81tzt",
        "Jeder Verzeichnisname im Pfad", "darf h\x94" "chstens 8 Zeichen lang sein",
        "H\x94" "chstens 3 Zeichen", "d\x81rfen nach einem Punkt stehen.",
        "Abbruch nach dem Kopieren dieser Datei", "Installiere %s", "WARNUNG:  Es ist nicht",
        "genug Platz frei", "auf Ihrer Festplatte f\x81r diese Installation",
        "Wenn Sie eine alte Installation \x81" "berschreiben oder",
        "ein Komprimierungsprogramm nutzen, reicht der Platz vielleicht.",
        "'j' setzt die Installation fort,", "jede andere Taste geht zur\x81" "ck.", "Nur-CD-Installation",
        "EMPFOHLENE Installation", "MAXIMALE Installation", "Installationsgr\x94\xe1" "e:", "Freier Platz:",
        "ESC gedr\x81" "ckt halten zum Abbrechen", "Ben\x94tigte Dateien", "Installation abgebrochen",
        "Ihre Festplatte ist voll", "WARNUNG:  Fehler bei der Installation",
        "Manche Dateien wurden vielleicht nicht kopiert", "Installation abgeschlossen",
        "'KORVA' am DOS-Prompt startet das Spiel", "'ZIDODO' am DOS-Prompt startet das Spiel",
        "Bitte w\x84hlen Sie Ihre Soundkarte", "Falsche Dateigr\x94\xe1" "e: '%s'  %d  %d",
        "Fehler beim Lesen von '%s'", "Das Verzeichnis - %s - gibt es schon.",
        "'j' installiert und \x81" "berschreibt vorhandene Dateien.", "Jede andere Taste bricht ab.",
        "FEHLER: Windows-95-Desktop nicht gefunden.", "Hi-Res-Videos", "Men\x81-Animationen",
        "Reporter", "Installationsoptionen", "Spielinstallation", "Optionen",
    },
    {
        "INSTALLATION KORVANE '97", "CONFIGURATION KORVANE '97", "o", "F1 pour l'aide", "Carte son :",
        "Manette 4 boutons", "Non", "Oui", "Appuyez sur une touche", "Exemple en cours",
        "Une touche pour arr\x88ter", "Type d'installation :", "Espace libre sur le disque dur", "%.1f Mo",
        "Recommand\x82" "e", "Maximale", "Chemin complet de l'installation :",
        "Lecteur %c: pas de disque", "Lecteur %c: illisible", "Erreur d'acc\x8as au lecteur %c:",
        "Chemin non valide", "Impossible d'installer sur une disquette", "%c: n'est pas un lecteur valide",
        "Impossible d'installer sur le CD", "Lecteur %c: prot\x82g\x82 en \x82" "criture",
        "Chaque nom de r\x82pertoire du chemin", "doit avoir 8 caract\x8ares au plus",
        "3 caract\x8ares au plus", "apr\x8as un point dans un nom de r\x82pertoire.",
        "Arr\x88t apr\x8as la copie de ce fichier", "Installation de %s", "ATTENTION :  Il n'y a pas",
        "assez d'espace libre", "sur votre disque dur pour cette installation",
        "Si vous installez par-dessus une ancienne version ou",
        "utilisez un compresseur de disque, l'espace peut suffire.",
        "Appuyez sur 'o' pour continuer", "ou sur une autre touche pour revenir.", "Installation CD seul",
        "Installation RECOMMANDEE", "Installation MAXIMALE", "Taille :", "Espace libre :",
        "Maintenez ECHAP pour annuler", "Fichiers requis", "Installation annul\x82" "e",
        "Votre disque dur est plein", "ATTENTION :  Erreur pendant l'installation",
        "Certains fichiers n'ont peut-\x88tre pas \x82t\x82 copi\x82s", "Installation termin\x82" "e",
        "Tapez 'KORVA' sous DOS pour jouer", "Tapez 'ZIDODO' sous DOS pour jouer",
        "Choisissez votre carte son", "Taille incorrecte : '%s'  %d  %d", "Erreur de lecture de '%s'",
        "Le r\x82pertoire - %s - existe d\x82j\x85.", "'o' continue et remplace les fichiers existants.",
        "Une autre touche annule.", "ERREUR : bureau de Windows 95 introuvable.", "Vid\x82os haute r\x82s.",
        "Animations des menus", "Commentaires", "Options d'installation", "Installation du jeu", "Options",
    },
    {
        "INSTALACI\xe0N DE KORVANE '97", "CONFIGURACI\xe0N DE KORVANE '97", "s", "F1 para ayuda",
        "Tarjeta de sonido:", "Mando de 4 botones", "No", "S\xa1", "Pulse una tecla", "Sonando ejemplo",
        "Pulse una tecla para parar", "Tipo de instalaci\xa2n:", "Espacio libre en el disco duro",
        "%.1f MB", "Recomendada", "M\xa0xima", "Ruta completa de la instalaci\xa2n:",
        "Unidad %c: sin disco", "No se puede leer la unidad %c:", "Error al acceder a la unidad %c:",
        "Ruta no v\xa0lida", "No se puede instalar en un disquete", "%c: no es una unidad v\xa0lida",
        "No se puede instalar en el CD", "Unidad %c: protegida contra escritura",
        "Cada nombre de directorio de la ruta", "debe tener 8 caracteres o menos",
        "No m\xa0s de 3 caracteres", "tras un punto en un nombre de directorio.",
        "Se cancelar\xa0 tras copiar este archivo", "Instalando %s", "AVISO:  No hay",
        "espacio libre suficiente", "en su disco duro para esta instalaci\xa2n",
        "Si copia sobre una instalaci\xa2n anterior o",
        "usa un compresor de disco, puede que haya espacio.", "Pulse 's' para seguir con la instalaci\xa2n",
        "o cualquier otra tecla para volver.", "Instalaci\xa2n s\xa2lo CD", "Instalaci\xa2n RECOMENDADA",
        "Instalaci\xa2n M\xb5XIMA", "Tama\xa4o:", "Espacio libre:", "Mantenga ESC para cancelar",
        "Archivos necesarios", "Instalaci\xa2n cancelada", "Su disco duro est\xa0 lleno",
        "AVISO:  Error durante la instalaci\xa2n", "Puede que falten archivos", "Instalaci\xa2n terminada",
        "Escriba 'KORVA' en DOS para jugar", "Escriba 'ZIDODO' en DOS para jugar",
        "Elija su tarjeta de sonido", "Tama\xa4o incorrecto: '%s'  %d  %d", "Error al leer '%s'",
        "El directorio - %s - ya existe.", "Pulse 's' para instalar y reemplazar los archivos.",
        "Cualquier otra tecla cancela.", "ERROR: no se encuentra el escritorio de Windows 95.",
        "V\xa1" "deos de alta res.", "Animaciones de men\xa3", "Comentarios", "Opciones de instalaci\xa2n",
        "Instalaci\xa2n del juego", "Opciones",
    },
    {
        "KORVANE '97 INSTALLATION", "KORVANE '97 INST\x8eLLNINGAR", "j", "F1 f\x94r hj\x84lp", "Ljudkort:",
        "Handkontroll med 4 knappar", "Nej", "Ja", "Tryck p\x86 en tangent", "Spelar exempel",
        "Tryck p\x86 en tangent f\x94r att sluta", "Typ av installation:", "Ledigt utrymme p\x86 h\x86rddisken",
        "%.1f MB", "Rekommenderad", "Maximal", "Ange hela s\x94kv\x84gen f\x94r installationen:",
        "Enhet %c: saknar disk", "Kan inte l\x84sa enhet %c:", "Fel vid \x86tkomst av enhet %c:",
        "Ogiltig s\x94kv\x84g", "Det g\x86r inte att installera p\x86 diskett", "%c: \x84r ingen giltig enhet",
        "Det g\x86r inte att installera p\x86 CD:n", "Enhet %c: \x84r skrivskyddad",
        "Varje katalognamn i s\x94kv\x84gen", "f\x86r ha h\x94gst 8 tecken", "H\x94gst 3 tecken",
        "efter en punkt i ett katalognamn.", "Avbryter n\x84r filen \x84r kopierad", "Installerar %s",
        "VARNING:  Det finns inte", "tillr\x84" "ckligt ledigt utrymme", "p\x86 h\x86rddisken f\x94r den h\x84r installationen",
        "Om du kopierar \x94ver en tidigare installation eller",
        "anv\x84nder diskkomprimering kan utrymmet r\x84" "cka.", "Tryck 'j' f\x94r att forts\x84tta installera",
        "eller n\x86gon annan tangent f\x94r att g\x86 tillbaka.", "Installation endast CD",
        "REKOMMENDERAD installation", "MAXIMAL installation", "Installationsstorlek:", "Ledigt utrymme:",
        "H\x86ll ner ESC f\x94r att avbryta", "N\x94" "dv\x84ndiga filer", "Installationen avbruten",
        "H\x86rddisken \x84r full", "VARNING:  Ett fel intr\x84" "ffade under installationen",
        "Vissa filer kan saknas", "Installationen \x84r klar", "Skriv 'KORVA' i DOS f\x94r att spela",
        "Skriv 'ZIDODO' i DOS f\x94r att spela", "V\x84lj ditt ljudkort", "Fel filstorlek: '%s'  %d  %d",
        "Fel vid l\x84sning av '%s'", "Katalogen - %s - finns redan.",
        "Tryck 'j' f\x94r att installera och skriva \x94ver filer.", "Tryck n\x86gon annan tangent f\x94r att avbryta.",
        "FEL: Skrivbordet i Windows 95 hittades inte.", "H\x94guppl\x94sta videor", "Menyanimationer",
        "Kommentatorer", "Installationsval", "Spelinstallation", "Val",
    },
    {
        "INSTALLAZIONE KORVANE '97", "CONFIGURAZIONE KORVANE '97", "s", "F1 per l'aiuto", "Scheda audio:",
        "Joypad a 4 pulsanti", "No", "S\x8d", "Premere un tasto", "Esempio in corso",
        "Premere un tasto per fermare", "Tipo di installazione:", "Spazio libero sul disco fisso", "%.1f MB",
        "Consigliata", "Massima", "Percorso completo dell'installazione:", "Unit\x85 %c: senza disco",
        "Impossibile leggere l'unit\x85 %c:", "Errore di accesso all'unit\x85 %c:", "Percorso non valido",
        "Impossibile installare su un dischetto", "%c: non \x8a un'unit\x85 valida",
        "Impossibile installare sul CD", "Unit\x85 %c: protetta da scrittura",
        "Ogni nome di cartella nel percorso", "deve avere al massimo 8 caratteri", "Non pi\x97 di 3 caratteri",
        "dopo un punto in un nome di cartella.", "Interruzione dopo la copia del file", "Installazione di %s",
        "ATTENZIONE:  Non c'\x8a", "abbastanza spazio libero", "sul disco fisso per questa installazione",
        "Se state copiando su un'installazione precedente o",
        "usate un programma di compressione, lo spazio pu\x95 bastare.",
        "Premere 's' per continuare l'installazione", "o un altro tasto per tornare indietro.",
        "Installazione solo CD", "Installazione CONSIGLIATA", "Installazione MASSIMA", "Dimensione:",
        "Spazio libero:", "Tenere premuto ESC per interrompere", "File necessari", "Installazione interrotta",
        "Il disco fisso \x8a pieno", "ATTENZIONE:  Errore durante l'installazione",
        "Alcuni file potrebbero mancare", "Installazione completata", "Scrivere 'KORVA' in DOS per giocare",
        "Scrivere 'ZIDODO' in DOS per giocare", "Scegliere la scheda audio", "Dimensione errata: '%s'  %d  %d",
        "Errore di lettura di '%s'", "La cartella - %s - esiste gi\x85.",
        "Premere 's' per installare e sovrascrivere i file.", "Un altro tasto annulla.",
        "ERRORE: desktop di Windows 95 non trovato.", "Video ad alta ris.", "Animazioni dei menu",
        "Telecronaca", "Opzioni di installazione", "Installazione del gioco", "Opzioni",
    },
};

// Messages for conditions found at start-up, four per row in STARTUP_ order. The last one takes
// two %d values and, unlike the others, ends in a newline. No accessor in this file clamps the
// language or column for this table, so any read of it must keep both indices in range itself.
const char *const startup_msgs[LANGUAGES][STARTUPMSGS] = {
    {"Your hard disk is full.  You need to delete some files before you can install this game.",
     "Please make sure you are running INSTALL from your current directory",
     "Please run INSTALL directly from your CD.",
     "Cannot run KORVA '97 Installer - have %d bytes, need %d bytes\n"},
    {"Ihre Festplatte ist voll.  L\x94schen Sie einige Dateien, bevor Sie das Spiel installieren.",
     "Bitte starten Sie INSTALL aus dem aktuellen Verzeichnis", "Bitte starten Sie INSTALL direkt von der CD.",
     "KORVA '97 Installation startet nicht - %d Bytes frei, %d Bytes n\x94tig\n"},
    {"Votre disque dur est plein.  Effacez des fichiers avant d'installer ce jeu.",
     "Lancez INSTALL depuis le r\x82pertoire courant", "Lancez INSTALL directement depuis le CD.",
     "Installation de KORVA '97 impossible - %d octets libres, %d n\x82" "cessaires\n"},
    {"Su disco duro est\xa0 lleno.  Borre algunos archivos antes de instalar este juego.",
     "Ejecute INSTALL desde el directorio actual", "Ejecute INSTALL directamente desde el CD.",
     "No se puede instalar KORVA '97 - hay %d bytes, hacen falta %d\n"},
    {"H\x86rddisken \x84r full.  Ta bort n\x86gra filer innan du installerar spelet.",
     "Starta INSTALL fr\x86n den aktuella katalogen", "Starta INSTALL direkt fr\x86n CD:n.",
     "Kan inte installera KORVA '97 - %d byte finns, %d byte beh\x94vs\n"},
    {"Il disco fisso \x8a pieno.  Cancellate alcuni file prima di installare il gioco.",
     "Avviate INSTALL dalla cartella corrente", "Avviate INSTALL direttamente dal CD.",
     "Impossibile avviare l'installazione di KORVA '97 - %d byte liberi, %d necessari\n"},
};

// Button captions, eight per row, with columns in the order of the LABEL_ enumeration. They are
// read through button_label, which applies the same range and null checks as msg.
const char *const button_labels[LANGUAGES][BUTTONLABELS] = {
    {"OK", "Cancel", "Exit to DOS", "Exit", "Play Game", "Autodetect", "Test", "Install"},
    {"OK", "Abbrechen", "Zu DOS", "Ende", "Spielen", "Suchen", "Test", "Installieren"},
    {"OK", "Annuler", "Quitter", "Fin", "Jouer", "D\x82tecter", "Test", "Installer"},
    {"Aceptar", "Cancelar", "Salir a DOS", "Salir", "Jugar", "Detectar", "Prueba", "Instalar"},
    {"OK", "Avbryt", "Till DOS", "Avsluta", "Spela", "S\x94k", "Test", "Installera"},
    {"OK", "Annulla", "Esci a DOS", "Esci", "Gioca", "Rileva", "Prova", "Installa"},
};

// Menu texts, eleven per row. Columns 0 to 2 are the main menu choices, and column 3 (ITEM_UNUSED)
// is empty in every row. The sound card choices start at ITEM_FIRSTCARD: the first is the
// translated word for no card, and the remaining six are spelled identically in all rows.
const char *const menu_items[LANGUAGES][MENUITEMS] = {
    {"View the README file", "Sound Card Setup", "Install to Hard Drive", "", "None", "Sound Blaster",
     "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System", "Sound Scape"},
    {"LIESMICH-Datei anzeigen", "Soundkarte einrichten", "Auf Festplatte installieren", "", "Keine",
     "Sound Blaster", "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System",
     "Sound Scape"},
    {"Lire le fichier LISEZMOI", "Configurer la carte son", "Installer sur le disque dur", "", "Aucune",
     "Sound Blaster", "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System",
     "Sound Scape"},
    {"Ver el archivo L\x90\x41ME", "Configurar tarjeta de sonido", "Instalar en el disco duro", "", "Ninguna",
     "Sound Blaster", "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System",
     "Sound Scape"},
    {"Visa filen L\x8eS MIG", "St\x84ll in ljudkort", "Installera p\x86 h\x86rddisken", "", "Inget",
     "Sound Blaster", "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System",
     "Sound Scape"},
    {"Leggi il file LEGGIMI", "Configura la scheda audio", "Installa sul disco fisso", "", "Nessuna",
     "Sound Blaster", "Sound Blaster Pro", "Sound Blaster 16", "Gravis UltraSound", "Windows Sound System",
     "Sound Scape"},
};

namespace
{
// Picks the row for lang_index and falls back to row 0 for any value outside 0 to 5. So lang_index
// -1 and lang_index 6 both give English rather than indexing past the tables.
int language()
{
    return lang_index >= 0 && lang_index < LANGUAGES ? lang_index : 0;
}
// Turns a null slot into the empty literal. Null slots are the columns a shorter row leaves
// uninitialized, such as message 66 in any row but English.
const char *entry(const char *text)
{
    return text ? text : "";
}
} // namespace

// Returns message n in the current language, always as a valid pointer to static text that needs
// no freeing. An n outside 0 to 66 gives an empty text, and so does a column the row leaves out.
// For example, with lang_index 1, msg(66) finds a null slot and returns "" rather than the English
// wording.
const char *msg(int n)
{
    return n >= 0 && n < MESSAGES ? entry(msg_table[language()][n]) : "";
}

// Uses the same scheme as msg for the eight button labels: an n outside 0 to 7 gives "". Every row
// fills all eight columns, so no in-range label is empty.
const char *button_label(int n)
{
    return n >= 0 && n < BUTTONLABELS ? entry(button_labels[language()][n]) : "";
}

// Returns menu text n, with an n outside 0 to 10 giving "". Column 3 is empty in every row, so an
// empty result does not by itself mean n was out of range.
const char *menu_item(int n)
{
    return n >= 0 && n < MENUITEMS ? entry(menu_items[language()][n]) : "";
}
