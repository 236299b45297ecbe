// Every text of the page, each once, in English and in Japanese. A text is a
// whole sentence (or label) with {placeholders}; a text that counts has a
// form for each of English's plural categories ("one", "other") and names
// the placeholder that chooses between them in `count`. Japanese has one
// form for every count. File names, sector addresses and numbers go in
// through placeholders and stay as they are in both languages.
'use strict';

// eslint-disable-next-line no-unused-vars
const QuombelStrings = {
  // The page around the tool.
  'page.title': {
    en: 'quombel-extract: files from D88 images, in your browser',
    ja: 'quombel-extract: D88 イメージからファイルを取り出す（ブラウザ内で処理）',
  },
  'page.intro': {
    en: 'Give it D88 floppy disk images of the title\'s disks (master, data and user disk) and it gives ' +
        'you the program file {prog} and the music files {first} to {last}, exactly as the command-line ' +
        'tool writes them. The images are read here, in your browser: nothing is uploaded.',
    ja: 'タイトルのディスク（マスターディスク、データディスク、ユーザーディスク）の D88 フロッピーディスク' +
        'イメージを渡すと、プログラムファイル {prog} と音楽ファイル {first}〜{last} を、コマンドライン版と' +
        'まったく同じ内容で取り出します。イメージはこのブラウザの中で読み込まれ、どこにもアップロード' +
        'されません。',
  },
  'page.language': {en: 'Language', ja: '表示言語'},
  'page.choose': {en: 'Choose D88 images', ja: 'D88 イメージを選ぶ'},
  'page.chooseHint': {
    en: 'One or several at once, which are read in the order chosen as one run; or drop them anywhere ' +
        'on this page.',
    ja: '1 つでも、複数まとめてでも選べます。複数のときは選んだ順に 1 回の処理として読み込みます。' +
        'このページのどこにドロップしても構いません。',
  },
  'page.footer': {
    en: 'Works offline once this page has loaded. The zip files are written with {fflate}, the CRC32s made with {crc32}.',
    ja: 'このページを一度読み込めば、オフラインでも使えます。zip ファイルは {fflate} で作成し、CRC32 は {crc32} で計算しています。',
  },

  // How far the page is.
  'status.loading': {en: 'Loading the tool…', ja: 'ツールを読み込んでいます…'},
  'status.ready': {en: 'Ready: choose one or more images.', ja: '準備ができました。イメージを選んでください。'},
  'status.readingOne': {en: 'Reading {name}…', ja: '{name} を読み込んでいます…'},
  'status.readingMany': {
    count: 'count',
    en: {one: 'Reading {count} image…', other: 'Reading {count} images…'},
    ja: '{count} 個のイメージを読み込んでいます…',
  },
  'status.loadFailed': {
    en: 'The tool could not be loaded in this browser: {error}',
    ja: 'このブラウザではツールを読み込めませんでした: {error}',
  },

  // The list of images of the next run.
  'images.title': {en: 'Images, in the order they are read', ja: '読み込むイメージ（この順に読み込みます）'},
  'images.size': {
    count: 'size',
    en: {one: '{size} byte', other: '{size} bytes'},
    ja: '{size} バイト',
  },
  'images.up': {en: 'Move {name} up', ja: '{name} を 1 つ上へ'},
  'images.down': {en: 'Move {name} down', ja: '{name} を 1 つ下へ'},
  'images.remove': {en: 'Take {name} off the list', ja: '{name} を一覧から外す'},
  'images.rerun': {en: 'Read again in this order', ja: 'この順でもう一度読み込む'},
  'images.merge': {
    en: 'Merge: the images are dumps of the same disks; take each sector from one that holds it good',
    ja: 'マージする: 同じディスクのダンプとみなし、各セクタを正常に読めたものから取る',
  },
  'result.mergedImage': {
    en: 'Save the merged disks as one D88 image ({size} bytes)',
    ja: 'マージしたディスクを 1 つの D88 イメージとして保存（{size} バイト）',
  },
  'images.changed': {
    en: 'The list has changed since the result below was made.',
    ja: '下の結果を出したあとで一覧が変わっています。',
  },
  'images.tooMany': {
    count: 'max',
    en: {
      one: 'The tool reads at most {max} image in one run; only the first is listed.',
      other: 'The tool reads at most {max} images in one run; only the first {max} are listed.',
    },
    ja: '1 回に読み込めるイメージは {max} 個までです。最初の {max} 個だけを一覧に入れました。',
  },

  // The verdict: how the run went, in whole sentences, the first one first.
  'verdict.done': {
    count: 'count',
    en: {one: 'Done: {count} file.', other: 'Done: {count} files.'},
    ja: '完了: {count} 個のファイルを取り出しました。',
  },
  'verdict.oneIncomplete': {
    en: '{name} is incomplete: {missing} of {expected} bytes missing.',
    ja: '{name} が不完全です: {expected} バイト中 {missing} バイトが欠けています。',
  },
  'verdict.manyIncomplete': {
    count: 'count',
    en: {one: '{count} file is incomplete: {names}.', other: '{count} files are incomplete: {names}.'},
    ja: '{count} 個のファイルが不完全です: {names}。',
  },
  'verdict.oneNotWritten': {
    en: '{name} was not written: {why}.',
    ja: '{name} は書き出していません: {why}。',
  },
  'verdict.manyNotWrittenWhy': {
    count: 'count',
    en: {
      one: '{count} file was not written ({names}): {why}.',
      other: '{count} files were not written ({names}): {why}.',
    },
    ja: '{count} 個のファイル（{names}）は書き出していません: {why}。',
  },
  'verdict.manyNotWritten': {
    count: 'count',
    en: {one: '{count} file was not written: {names}.', other: '{count} files were not written: {names}.'},
    ja: '{count} 個のファイルは書き出していません: {names}。',
  },
  'verdict.badSectors': {
    count: 'count',
    en: {
      one: '{name} was read in full, but {count} of its sectors is marked bad.',
      other: '{name} was read in full, but {count} of its sectors are marked bad.',
    },
    ja: '{name} はすべて読めましたが、そのうち {count} 個のセクタに不良マークが付いています。',
  },
  'verdict.deletedSectors': {
    count: 'count',
    en: {
      one: '{name} was read in full, but {count} of its sectors carries a deleted-data mark.',
      other: '{name} was read in full, but {count} of its sectors carry a deleted-data mark.',
    },
    ja: '{name} はすべて読めましたが、そのうち {count} 個のセクタに削除データマークが付いています。',
  },
  'verdict.stopped': {
    en: 'The run stopped with an error: {why}.',
    ja: 'エラーのため途中で止まりました: {why}。',
  },
  'verdict.stoppedUnknown': {
    en: 'The run ended with an error; the tool\'s messages below say why.',
    ja: 'エラーで終了しました。理由は下のツールのメッセージを見てください。',
  },
  'verdict.keptBeforeStop': {
    count: 'count',
    en: {
      one: 'The {count} file written before it stopped is below.',
      other: 'The {count} files written before it stopped are below.',
    },
    ja: '止まる前に書き出した {count} 個のファイルは下にあります。',
  },
  'verdict.notD88One': {en: '{name} is not a D88 image.', ja: '{name} は D88 イメージではありません。'},
  'verdict.notD88Many': {
    count: 'count',
    en: {one: 'The {count} image is not a D88 image.', other: 'None of the {count} images is a D88 image.'},
    ja: '{count} 個のイメージのどれも D88 イメージではありません。',
  },
  'verdict.noTitleDiskOne': {
    en: 'No disk of the title was found in {name}: none of its disks is the title\'s master, data or ' +
        'user disk.',
    ja: '{name} にはタイトルのディスクがありません。マスター、データ、ユーザーのどのディスクも' +
        '見つかりませんでした。',
  },
  'verdict.noTitleDiskMany': {
    count: 'count',
    en: {
      one: 'No disk of the title was found in the {count} image: none of its disks is the title\'s ' +
           'master, data or user disk.',
      other: 'No disk of the title was found in the {count} images: none of their disks is the title\'s ' +
             'master, data or user disk.',
    },
    ja: '{count} 個のイメージにはタイトルのディスクがありません。マスター、データ、ユーザーのどの' +
        'ディスクも見つかりませんでした。',
  },
  'verdict.toolSays': {
    en: 'The tool does not judge the dump whole: {text}',
    ja: 'ツールの判定では、このダンプは完全ではありません: {text}',
  },
  'verdict.noMemory': {
    en: 'The images could not be handed to the tool: the browser gave it too little memory.',
    ja: 'ブラウザのメモリが足りず、イメージをツールに渡せませんでした。',
  },
  'verdict.noReport': {
    en: 'The tool\'s report of the run did not fit in its memory, so the page cannot tell how whole the ' +
        'files are (exit status {status}); the tool\'s messages say what it did.',
    ja: '実行レポートがツールのメモリに収まらなかったため、ファイルが完全かどうかをこのページでは' +
        '判断できません（終了ステータス {status}）。何をしたかはツールのメッセージを見てください。',
  },
  'verdict.mismatch': {
    en: 'The tool\'s report and the files it handed over disagree (written but not handed over: ' +
        '{missing}; handed over but not reported written: {unlisted}). Only the files both name are below.',
    ja: '実行レポートとツールから渡されたファイルが食い違っています（書き出したのに渡されていない' +
        'もの: {missing}、渡されたのにレポートにないもの: {unlisted}）。両方にあるファイルだけを下に' +
        '示します。',
  },
  'verdict.none': {en: 'none', ja: 'なし'},
  'verdict.crashed': {
    en: 'The tool stopped unexpectedly ({error}). Reload the page to try again.',
    ja: 'ツールが予期せず停止しました（{error}）。もう一度試すにはページを再読み込みしてください。',
  },
  'verdict.readFailed': {
    en: 'Could not read {name}: {error}',
    ja: '{name} を読み込めませんでした: {error}',
  },

  // Why a file was not written, from the report's words.
  'why.noMaster': {en: 'no master disk was found', ja: 'マスターディスクが見つかりません'},
  'why.noData': {en: 'no data or user disk was found', ja: 'データディスクもユーザーディスクも見つかりません'},
  'why.stoppedBeforeMaster': {
    en: 'the run stopped before it reached a master disk',
    ja: 'マスターディスクに着く前に処理が止まりました',
  },
  'why.stoppedBeforeData': {
    en: 'the run stopped before it reached a data or user disk',
    ja: 'データディスクかユーザーディスクに着く前に処理が止まりました',
  },
  'why.masterBlock': {en: 'the master MUS block could not be read', ja: 'マスターの MUS ブロックを読めませんでした'},
  'why.dataBlock': {en: 'the data MUS block could not be read', ja: 'データの MUS ブロックを読めませんでした'},
  'why.firstMissing': {
    en: 'its first sector, track {track} C {c} H {h} R {r} N {n}, is missing',
    ja: '最初のセクタ（トラック {track}、C {c} H {h} R {r} N {n}）がありません',
  },
  'why.firstShort': {
    en: 'its first sector, track {track} C {c} H {h} R {r} N {n}, is short',
    ja: '最初のセクタ（トラック {track}、C {c} H {h} R {r} N {n}）のデータが足りません',
  },
  'why.firstUnreadable': {
    en: 'its first sector, track {track} C {c} H {h} R {r} N {n}, could not be read ({error})',
    ja: '最初のセクタ（トラック {track}、C {c} H {h} R {r} N {n}）を読めませんでした（{error}）',
  },
  'why.notCreated': {en: 'it could not be created ({error})', ja: 'ファイルを作れませんでした（{error}）'},
  'why.notWrittenOut': {en: 'it could not be written ({error})', ja: 'ファイルに書き込めませんでした（{error}）'},
  'why.notReplaced': {
    en: 'it could not be put in place of the old file ({error})',
    ja: '元のファイルと置き換えられませんでした（{error}）',
  },
  'why.isImage': {en: 'its name is that of an image being read', ja: '読み込み中のイメージと同じ名前です'},
  'why.other': {en: '{why}', ja: '{why}'},

  // What the report says is wrong with an image.
  'problem.notD88': {en: '{image} is not a D88 image.', ja: '{image} は D88 イメージではありません。'},
  'problem.cutShort': {
    count: 'bytes',
    en: {
      one: '{image}: disk {disk} is cut short, its last {bytes} byte is missing.',
      other: '{image}: disk {disk} is cut short, its last {bytes} bytes are missing.',
    },
    ja: '{image}: ディスク {disk} は途中で切れていて、末尾の {bytes} バイトがありません。',
  },
  'problem.sizeTooSmall': {
    en: '{image}: the size field of disk {disk} ({size}) is too small for a disk header.',
    ja: '{image}: ディスク {disk} のサイズ欄（{size}）がディスクヘッダの大きさに足りません。',
  },
  'problem.tracksOutside': {
    count: 'count',
    en: {
      one: '{image}: {count} track entry of disk {disk} lies outside the disk.',
      other: '{image}: {count} track entries of disk {disk} lie outside the disk.',
    },
    ja: '{image}: ディスク {disk} のトラック表のうち {count} 項目がディスクの外を指しています。',
  },
  'problem.bytesAfter': {
    count: 'bytes',
    en: {
      one: '{image}: {bytes} byte after the last disk is not read.',
      other: '{image}: {bytes} bytes after the last disk are not read.',
    },
    ja: '{image}: 最後のディスクのあとにある {bytes} バイトは読み込んでいません。',
  },
  'problem.pastLimit': {
    en: '{image}: disks past the 64th are not read.',
    ja: '{image}: 65 枚目以降のディスクは読み込んでいません。',
  },
  'problem.other': {en: '{image}: {problem}', ja: '{image}: {problem}'},
  'problem.title': {en: 'About the images', ja: 'イメージについて'},

  // The result.
  'result.titleOne': {en: 'Result for {name}', ja: '{name} の結果'},
  'result.titleMany': {
    count: 'count',
    en: {one: 'Result for {count} image read as one', other: 'Result for {count} images read as one'},
    ja: '{count} 個のイメージをまとめて読み込んだ結果',
  },
  'files.title': {en: 'Files', ja: 'ファイル'},
  'files.zip': {
    count: 'count',
    en: {
      one: 'The {count} file as a .zip ({size} bytes)',
      other: 'All {count} files as one .zip ({size} bytes)',
    },
    ja: '{count} 個のファイルをまとめて .zip で保存（{size} バイト）',
  },
  'files.colFile': {en: 'File', ja: 'ファイル'},
  'files.colSize': {en: 'Size (bytes)', ja: 'サイズ（バイト）'},
  'files.colState': {en: 'State', ja: '状態'},
  'files.colSave': {en: 'Save', ja: '保存'},
  'files.colCrc32': {en: 'CRC32', ja: 'CRC32'},
  'files.colSha1': {en: 'SHA-1', ja: 'SHA-1'},
  'files.copy': {en: 'Copy', ja: 'コピー'},
  'files.copyLabel': {en: 'Copy the {kind} of {name}', ja: '{name} の {kind} をコピー'},
  'files.copied': {en: 'Copied', ja: 'コピーしました'},
  'files.dat': {
    en: 'A Logiqx DAT of this run: the CRC32 and SHA-1 of every file, image and disk ({size} bytes)',
    ja: 'この実行の Logiqx DAT: すべてのファイル、イメージ、ディスクの CRC32 と SHA-1（{size} バイト）',
  },
  'files.save': {en: 'Save', ja: '保存'},
  'files.saveLabel': {en: 'Save {name}', ja: '{name} を保存'},
  'files.whole': {en: 'Whole', ja: '完全'},
  'files.incomplete': {
    en: 'Incomplete: {missing} of {expected} bytes missing, written as zeros',
    ja: '不完全: {expected} バイト中 {missing} バイトが欠けています（0 で埋めてあります）',
  },
  'files.notWritten': {en: 'Not written: {why}', ja: '書き出していません: {why}'},
  'files.unknown': {en: 'Not known', ja: '不明'},
  'files.bad': {
    count: 'count',
    en: {one: '{count} sector marked bad', other: '{count} sectors marked bad'},
    ja: '不良マーク付きのセクタが {count} 個',
  },
  'files.deleted': {
    count: 'count',
    en: {one: '{count} sector with a deleted-data mark', other: '{count} sectors with a deleted-data mark'},
    ja: '削除データマーク付きのセクタが {count} 個',
  },

  // The tool's own messages.
  'messages.title': {en: 'The tool\'s messages', ja: 'ツールのメッセージ'},
  'messages.none': {en: '(The tool printed nothing.)', ja: '（ツールは何も出力しませんでした）'},
  'messages.errHint': {
    en: 'Lines the tool wrote to its standard error are in bold.',
    ja: 'ツールが標準エラー出力に書いた行は太字で示しています。',
  },
  'messages.report': {
    en: 'The run\'s report as JSON ({size} bytes)',
    ja: '実行レポート（JSON、{size} バイト）',
  },

  // The disk map.
  'map.title': {en: 'Disk map', ja: 'ディスクマップ'},
  'map.intro': {
    en: 'Each ring is a track, the outermost first; each arc is a sector record, in the order the image ' +
        'stores them, clockwise from the top. Point at, tap or focus a record to see its details; the ' +
        'arrow keys move between records.',
    ja: 'リング 1 本が 1 トラックで、いちばん外側から順に並びます。弧 1 つが 1 セクタのレコードで、' +
        'イメージに格納された順に上から時計回りに並びます。レコードにポインタを当てるか、タップするか、' +
        'フォーカスすると詳細が出ます。矢印キーでレコードを移動できます。',
  },
  'map.diskMaster': {en: 'Disk {disk}: master disk “{name}”', ja: 'ディスク {disk}: マスターディスク「{name}」'},
  'map.diskData': {en: 'Disk {disk}: data disk “{name}”', ja: 'ディスク {disk}: データディスク「{name}」'},
  'map.diskUser': {en: 'Disk {disk}: user disk “{name}”', ja: 'ディスク {disk}: ユーザーディスク「{name}」'},
  'map.diskOther': {
    en: 'Disk {disk}: “{name}”, not a disk of the title',
    ja: 'ディスク {disk}: 「{name}」（タイトルのディスクではありません）',
  },
  'map.side': {en: 'Side {side}', ja: 'サイド {side}'},
  'map.sideLabel': {
    count: 'count',
    en: {
      one: 'Disk {disk}, side {side}: {count} sector record',
      other: 'Disk {disk}, side {side}: {count} sector records',
    },
    ja: 'ディスク {disk} サイド {side}: セクタのレコード {count} 個',
  },
  'map.record': {en: 'Track {track}, R {r}: {meaning}', ja: 'トラック {track} R {r}: {meaning}'},
  'map.notListed': {
    count: 'count',
    en: {
      one: '{count} more record of this disk is not in the report and not drawn.',
      other: '{count} more records of this disk are not in the report and not drawn.',
    },
    ja: 'このディスクには、レポートに入りきらず描いていないレコードがあと {count} 個あります。',
  },
  'map.asText': {en: 'The map as characters', ja: 'マップを文字で見る'},
  'map.textLine': {en: 'Track {track}: {cells}', ja: 'トラック {track}: {cells}'},
  'map.legend': {en: 'Legend', ja: '凡例'},
  'map.pick': {
    en: 'Point at, tap or focus a sector record to see its details here.',
    ja: 'セクタのレコードにポインタを当てるか、タップするか、フォーカスすると、ここに詳細が出ます。',
  },
  'map.previous': {en: 'Previous record', ja: '前のレコード'},
  'map.next': {en: 'Next record', ja: '次のレコード'},
  'map.fieldTrack': {en: 'Track', ja: 'トラック'},
  'map.track': {en: '{track} (cylinder {cylinder}, side {side})', ja: '{track}（シリンダ {cylinder}、サイド {side}）'},
  'map.fieldPlace': {en: 'Place on the track', ja: 'トラック内の位置'},
  'map.place': {en: 'record {place} of {count}', ja: '{count} 個中 {place} 番目のレコード'},
  'map.placeMissing': {
    en: 'no record: the title expects this sector here',
    ja: 'レコードなし（このセクタがここにあるはずです）',
  },
  'map.fieldId': {en: 'ID (C H R N)', ja: 'ID（C H R N）'},
  'map.fieldStatus': {en: 'Status', ja: 'ステータス'},
  'map.statusGood': {en: '{status} (good)', ja: '{status}（正常）'},
  'map.statusBad': {en: '{status} (marked bad)', ja: '{status}（不良）'},
  'map.fieldDeleted': {en: 'Deleted-data mark', ja: '削除データマーク'},
  'map.yes': {en: 'yes', ja: 'あり'},
  'map.no': {en: 'no', ja: 'なし'},
  'map.fieldSize': {en: 'Data size', ja: 'データサイズ'},
  'map.size': {
    count: 'size',
    en: {one: '{size} byte ({expected} for N {n})', other: '{size} bytes ({expected} for N {n})'},
    ja: '{size} バイト（N {n} なら {expected} バイト）',
  },
  'map.fieldCell': {en: 'Map cell', ja: 'マップ記号'},
  'map.fieldMarks': {en: 'Marks', ja: 'マーク'},
  'map.fieldSource': {en: 'Taken from', ja: '取ったダンプ'},
  'map.sourceDump': {en: 'dump {dump}, {name}', ja: 'ダンプ {dump}（{name}）'},
  'map.sourceConflict': {
    en: 'dump {dump}, {name}: good copies differ, the first one used',
    ja: 'ダンプ {dump}（{name}）: 正常な写しの内容が異なり、最初のものを使いました',
  },
  'map.sourceUnresolved': {
    en: 'dump {dump}, {name}: no dump holds it good',
    ja: 'ダンプ {dump}（{name}）: 正常な写しがありません',
  },
  'map.fieldFile': {en: 'Into', ja: '使われた先'},
  'map.fileBytes': {
    count: 'length',
    en: {
      one: '{file}, bytes {first} to {last} ({length} byte)',
      other: '{file}, bytes {first} to {last} ({length} bytes)',
    },
    ja: '{file} の {first}〜{last} バイト目（{length} バイト）',
  },
  'map.noFile': {en: 'no file', ja: 'どのファイルにも使われていません'},
  'map.unknownValue': {en: '—', ja: '—'},

  // Map cells, one each, and the marks a record can have besides.
  'cell.L': {en: 'the label sector', ja: 'ラベルセクタ'},
  'cell.P': {en: 'cut into PROG', ja: 'PROG に使用'},
  'cell.M': {en: 'in the master MUS block', ja: 'マスターの MUS ブロック'},
  'cell.D': {en: 'in the data MUS block', ja: 'データの MUS ブロック'},
  'cell..': {en: 'read, not used by the title', ja: 'タイトルでは使わないセクタ'},
  'cell.p': {en: 'PROG, not read: the run broke off at an earlier sector', ja: 'PROG の分、読まれていません（手前のセクタで読み込みが止まりました）'},
  'cell.m': {en: 'the master MUS block, not read: the run broke off at an earlier sector', ja: 'マスターの MUS ブロックの分、読まれていません（手前のセクタで読み込みが止まりました）'},
  'cell.d': {en: 'the data MUS block, not read: the run broke off at an earlier sector', ja: 'データの MUS ブロックの分、読まれていません（手前のセクタで読み込みが止まりました）'},
  'cell.X': {
    en: 'missing: the title expects a sector here and no record has its ID',
    ja: '欠落: ここにあるはずのセクタの ID を持つレコードがありません',
  },
  'cell.B': {en: 'marked bad by its status byte', ja: 'ステータスで不良とされています'},
  'cell.E': {en: 'carries a deleted-data mark', ja: '削除データマーク付き'},
  'cell.S': {
    en: 'short: fewer data bytes than its size code says',
    ja: 'データ不足: サイズコード N が示すより短いデータ',
  },
  'cell.+': {
    en: 'long: more data bytes than its size code says',
    ja: 'データ過剰: サイズコード N が示すより長いデータ',
  },
  'cell.2': {
    en: 'repeated: an earlier record of the track has the same ID',
    ja: '重複: 同じトラックの前のレコードと ID が同じです',
  },
  'mark.bad': {en: 'marked bad', ja: '不良'},
  'mark.deleted': {en: 'deleted-data mark', ja: '削除データマーク'},
  'mark.short': {en: 'short', ja: 'データ不足'},
  'mark.long': {en: 'long', ja: 'データ過剰'},
  'mark.duplicate': {en: 'repeated ID', ja: 'ID の重複'},
  'mark.missing': {en: 'missing', ja: '欠落'},
};

if (typeof module !== 'undefined') {
  module.exports = QuombelStrings;
}
