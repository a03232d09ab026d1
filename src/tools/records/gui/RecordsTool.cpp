/*
 * Serves the records file's menu entries: the recorder switch and Manual both check the protected
 * records file first, Delete Record removes the plain file, and Record Protection runs through a
 * RecordsCommand tied to the shutdown. The shared CommandContext supplies the folders, actions,
 * platform dialogs, sounds and log.
 */
#include "tools/records/gui/RecordsTool.h"

#include <QAction>
#include <QFile>

#include "engine/SizeText.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/commands/Shutdown.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "tools/records/RecordsFiles.h"
#include "tools/records/gui/DescriptorTool.h"
#include "tools/records/gui/RecordsCommand.h"

namespace ombrel {

RecordsTool::RecordsTool(CommandContext& context, Shutdown& shutdown)
    : QObject(context.owner), ctx_(context), descriptor_(new DescriptorTool(context)) {
    setObjectName(QStringLiteral("recordsTool"));
    auto* records = new RecordsCommand(context);
    // The shutdown's recordsProtectionDue signal runs the same protection command that the menu
    // offers.
    connect(&shutdown, &Shutdown::recordsProtectionDue, records, &RecordsCommand::run);
    MainActions& a = context.actions;
    connect(a.recorderAutomatic, &QAction::triggered, this, &RecordsTool::toggleRecorder);
    connect(a.recorderManual, &QAction::triggered, this, &RecordsTool::openDescriptor);
    connect(a.deleteRecord, &QAction::triggered, this, &RecordsTool::deleteRecords);
}

bool RecordsTool::refusedBySealedRecords() {
    // Only a protected file that exists and has content blocks; a missing or empty one lets the
    // option through.
    if (!recordsFileHasContent(ctx_.folders, recordsExtension(RecordsFile::Protected))) {
        return false;
    }
    ctx_.platform.ui.information(QString(),
                                 QStringLiteral("There is a protected Record file on your system. You "
                                                "must deprotect it before this option can be enabled"));
    return true;
}

void RecordsTool::toggleRecorder() {
    // The entry has flipped its mark already; the indicator follows the mark.
    QAction* automatic = ctx_.actions.recorderAutomatic;
    // Only switching the recorder on is checked; switching it off is never refused.
    if (automatic->isChecked() && refusedBySealedRecords()) {
        automatic->setChecked(false);
    }
}

void RecordsTool::openDescriptor() {
    if (!refusedBySealedRecords()) {
        descriptor_->show();
    }
}

void RecordsTool::deleteRecords() {
    QFile records(recordsPath(ctx_.folders, RecordsFile::Plain));
    // Only the plain records file is deleted, never the protected one, and the sound plays only on
    // success.
    if (records.remove()) {
        ctx_.platform.sounds.play(Sound::Delete);
        ctx_.log(QStringLiteral("Records file removed"));
    } else if (!records.exists()) {
        ctx_.log(QStringLiteral("No Records file was found"));
    } else {
        ctx_.log(QStringLiteral("Cannot remove ") + records.fileName() + QStringLiteral(": ") +
                 records.errorString());
    }
}

} // namespace ombrel
