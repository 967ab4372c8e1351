Title of every error message box
Error: reading ENGLISH.DAT failed
Error: reading ITALIAN.DAT failed
Error: reading GERMAN.DAT failed
Error: reading US.DAT failed
Error: reading SPANISH.DAT failed
Error: reading JAPAN.DAT failed
Error: reading FRENCH.DAT failed
Error: writing ENGLISH.DAT failed
Error: writing ITALIAN.DAT failed
Error: writing GERMAN.DAT failed
Error: writing US.DAT failed
Error: writing SPANISH.DAT failed
Error: writing JAPAN.DAT failed
Error: writing FRENCH.DAT failed
Main options: the frame rate is not a number
Main options: the security value is not valid
Level list: the title entry (entry 0)
Level list or file names: the list is full
Level list: delete question (the level name and '? follow)
Title of every confirmation box
Level list: the title entry cannot be deleted
File names: prompt of the add box
File names: title of the add box
File names: a name typed with its DATA\ folder is refused
Mirror dialog: prompt for the mirror number
Mirror dialog: title of the mirror number box
Mirror dialog: the mirror number is not a number
Mirror dialog: prompt for the room
Mirror dialog: title of the room box
Mirror dialog: the room is not a number
Mirror dialog: the room is above 255
Object list: the piece of a combination object (its number follows)
Object editor: delete question (the object follows)
Not used
Save command: title of the save dialog
Not used
Not used
Save command: end of the success message (after the path)
Save command: title of the success message
Save command: after a language file's own message that nothing of the set was saved
Save command: the script could not be saved
File names: nothing selected to change or delete
File names: delete question (the name and '? follow)
Not used
File names: the first name cannot be deleted
File names: as many names as levels
Level list: level 1 or the title entry cannot move up
Level list: the last level or the title entry cannot move down
Not used
Not used
Level list: paste before any copy
Cutscenes: the limit of four is reached
Cutscenes: prompt of the add box
Cutscenes: title of the add box
Cutscenes: the number is above 255
Cutscenes: the answer is not a number
Cutscenes: delete question (the slot and ? follow)
Load command: title of the script open dialog
Load command: title of the language file open dialog
Load command: the script was chosen as language file
Legend list: the no-legend entry while loading
Load command: the load failed
Settings file: wrong size
Settings file: written by a newer version
Settings file: replaced by the defaults
Not used
Not used
Main window: label of the level file list
Main window: label of the audio track box
Main window: label of the level name list
Main window: label of the legend list
Main window: label of the start cutscene list
Main window: label of the FMV list
Main window: label of the in-level cutscene list
Main window: the no-level switch
Main window: the horizon switch
Main window: the horizon halo switch
Main window: the train switch (VD4 scripts)
Main window: the timer switch
Main window: the young Mira switch
Main window: the lightning switch
Main window: the starfield switch
Main window: the remove-amulet switch
Main window: the sky layer 1 switch
Main window: the sky layer 2 switch
Main window: the lens flare switch
Main window: the ResetHUB switch
Main window: the mirror switch
Main window: the UV rotation switch
Main window: the fog switch
Main window: the pulse switch
Main window: the weather switch
Main window: frame of the inventory objects
Main window: frame of the level list
Main window: frame of the level file names
Main window: frame of the cutscenes and FMV
Main window: the new button (never enabled)
Main window: the load button
Main window and language editor: the save button
Main window: the string editor button
Main window: the extensions button
Main window: the main options button
Main window: the language editor button
Main window: the prototype button (never shown)
Main window: the help button
Main window: the exit button
Main window: the raw data view button
Main window: the backup check box
Dialogs: the confirm button
Dialogs: the cancel button
String editor: window caption
Extensions dialog: window caption
Extensions dialog: label of the level extension
Extensions dialog: label of the FMV extension
Extensions dialog: label of the cutscene extension
Language editor: window caption
Main options dialog: window caption
Main options dialog: the play-any-level flag
Main options dialog: the title flag
Main options dialog: the load/save flag
Main options dialog: the fly cheat flag
Main options dialog: the demo switch
Main options dialog: unknown switch 1
Main options dialog: unknown switch 2
Main options dialog: unknown switch 3
Level list and file names: the erase-all menu item
Language editor: first column title
Language editor: second column title
Not used
Object list: title of the type column
Object list: title of the name column
Object list: title of the piece column
Object list: title of the position column
String editor: title of the Italian column
String editor: title of the UK English column
String editor: title of the US English column
String editor: title of the German column
String editor: title of the French column
String editor: title of the Spanish column
String editor: title of the Japanese column
Main window: the train switch (VD5 scripts)
Main window: caption of a button that is never shown
Not used
Not used
Not used
Main window: label of the load camera boxes
Not used
Not used
Not used
Mirror dialog: the mirror number is above 2097150
Not used
Not used
Not used
Not used
Not used
Not used
Not used
Not used
Not used
Not used
Object editor: add or paste refused because the level already holds 145 objects
Object editor: add or apply or copy refused because no type or item number or piece is chosen
Object editor: add or apply or paste refused because the script's edition cannot store the object
Level list: paste refused because the copied level's name string lies beyond the current language's strings
Save: the words before the name of the level that stops a save (the name and a quote and the cause follow)
Save: the level file names pass the 32767 bytes of the script's name block
Save: the chosen name is that of a language file
Level list: paste refused because the copied level holds objects that the script's edition cannot store
Save: SCRIPT.DAT leads through a link to the same file as a language file (the two names follow on lines of their own)
Raw data view and save: too many objects of one type in the level
Raw data view and save: an object or cutscene number the edition cannot store
Raw data view and save: the level's data is longer than 1025 bytes
Raw data view and save: the level's data passes the 32767-byte offset range
Raw data view and save: scriptdata.tmp could not be written or read (the program folder's path follows on the next line)
Language editor: interface.h is missing or cannot be read
Language editor: the file name in the settings is refused
Language editor: the language file could not be written
Save and language editor: why a file was not written: it is write-protected
Save and language editor: why a file was not written: a folder or other non-plain file stands at its name
Save: why a file was not written: it leads to the same file as another (whose path follows on the next line)
Save and language editor: why a file was not written: its folder cannot be written (the system's words come first; the folder's path follows on the next line)
Save and language editor: a failed save could not put every file back (each file follows on a line of its own and its kept old bytes on the next)
Save and language editor: in the list of files not put back: a file that did not stand there before the save
Save and language editor: the save could not remove hidden files it made while the files saved are whole (each hidden file follows on a line of its own)
Save and language editor: the save could not remove hidden files it made and the set is mixed (each hidden file follows on a line of its own)
