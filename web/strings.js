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
    en: 'Works offline once this page has loaded. The zip files are written with {fflate}, the CRC32s made with {crc32} and the SHA-1s of large images with {sha1}.',
    ja: 'このページを一度読み込めば、オフラインでも使えます。zip ファイルは {fflate} で作成し、CRC32 は {crc32} で、大きなイメージの SHA-1 は {sha1} で計算しています。',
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
  'status.fileUrl': {
    en: 'Opened as a file, this page cannot run its tool: browsers allow that only from a web server. In its ' +
        'folder run python3 -m http.server --bind 127.0.0.1 and open http://127.0.0.1:8000/.',
    ja: 'ファイルとして開いたため、ツールを動かせません（ブラウザは Web サーバーからしか許しません）。' +
        'このフォルダで python3 -m http.server --bind 127.0.0.1 を実行し、http://127.0.0.1:8000/ を開いてください。',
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
  'images.add': {en: 'Add images to the list', ja: 'イメージを一覧に加える'},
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
    en: {one: 'Done: the {count} file is complete.', other: 'Done: all {count} files are complete.'},
    ja: '完了: {count} 個のファイルがすべて完全にそろいました。',
  },
  'verdict.keptBeforeStop': {
    count: 'count',
    en: {
      one: 'The {count} file written before it stopped is below.',
      other: 'The {count} files written before it stopped are below.',
    },
    ja: '止まる前に書き出した {count} 個のファイルは下にあります。',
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


  // The verdict's reasons, by the codes of the report (reason.CODE), each with
  // the fields the report gives it.
  'reason.nothing_opened': {
    count: 'images',
    en: {
      one: 'The {images} image could not be opened; nothing was written.',
      other: 'None of the {images} images could be opened; nothing was written.',
    },
    ja: 'イメージ（{images} 個）を開けませんでした。何も書き出していません。',
  },
  'reason.image_empty': {en: '{image} is empty; nothing was written.', ja: '{image} は空です。何も書き出していません。'},
  'reason.not_d88': {
    en: '{image} is not a D88 image{looks}; nothing was written.',
    ja: '{image} は D88 イメージではありません{looks}。何も書き出していません。',
  },
  'reason.no_d88_image': {
    en: 'None of the images is a D88 image; nothing was written.',
    ja: 'D88 イメージがひとつもありません。何も書き出していません。',
  },
  'reason.no_title_disk': {
    count: 'disks',
    en: {
      one: 'No disk of the title was found ({disks} disk read): none is the title\'s master, data or user ' +
           'disk. Nothing was written.',
      other: 'No disk of the title was found ({disks} disks read): none is the title\'s master, data or user ' +
             'disk. Nothing was written.',
    },
    ja: 'タイトルのディスクがありません（ディスク {disks} 枚を読みました）。マスター、データ、ユーザーの' +
        'どのディスクも見つかりませんでした。何も書き出していません。',
  },
  'reason.image_not_reached': {
    en: '{image} was not read: the run had stopped before it.',
    ja: '{image} は読み込んでいません。その前に処理が止まりました。',
  },
  'reason.image_not_opened': {
    en: '{image} could not be opened ({reason}).',
    ja: '{image} を開けませんでした（{reason}）。',
  },
  'reason.image_not_d88': {
    en: '{image} is not a D88 image{looks}.',
    ja: '{image} は D88 イメージではありません{looks}。',
  },
  'reason.label_near_miss': {
    count: 'differing',
    en: {
      one: '{disk} looks like a damaged {nearest} disk: its label differs from that label in {differing} byte.',
      other: '{disk} looks like a damaged {nearest} disk: its label differs from that label in {differing} bytes.',
    },
    ja: '{disk} は壊れた{nearest}ディスクのようです。ラベルがそのラベルと {differing} バイト違います。',
  },
  'reason.copy_not_written': {
    en: '{files} of {disk} was not written again: {why}; what {kept} gave is kept.',
    ja: '{disk} の {files} は書き出し直せませんでした: {why}。{kept} のものをそのまま使います。',
  },
  'reason.label_sector_missing': {
    en: '{disk} has no label sector ({at}), so which disk of the title it is cannot be told.',
    ja: '{disk} にはラベルのセクタ（{at}）がないので、タイトルのどのディスクか分かりません。',
  },
  'reason.sector_repeated': {
    en: '{files}: sector {at} of {disk} is recorded {copies} times{differ}; the first copy was used.',
    ja: '{files}: {disk} の {at} のセクタが {copies} 回記録されています{differ}。最初のものを使いました。',
  },
  'reason.sector_long': {
    en: '{files}: sector {at} of {disk} holds {dataSize} data bytes, more than the {sizeOfCode} its size code gives.',
    ja: '{files}: {disk} の {at} のセクタのデータが {dataSize} バイトあり、サイズコードの {sizeOfCode} バイトより長くなっています。',
  },
  'reason.disk_cut_short': {
    count: 'bytes',
    en: {
      one: 'The image is cut short: the last {bytes} byte of {disk} is missing.',
      other: 'The image is cut short: the last {bytes} bytes of {disk} are missing.',
    },
    ja: 'イメージが途中で切れていて、{disk} の末尾の {bytes} バイトがありません。',
  },
  'reason.disks_past_limit': {
    count: 'pastDisks',
    en: {
      one: '{image}: {pastDisks} disk past the 64th is not read.',
      other: '{image}: {pastDisks} disks past the 64th are not read.',
    },
    ja: '{image}: 65 枚目以降のディスク {pastDisks} 枚は読み込んでいません。',
  },
  'reason.files_incomplete': {
    en: 'Incomplete: {files}, {missing} of {expected} bytes missing ({end}){gap}.',
    ja: '{files} が不完全です: {expected} バイト中 {missing} バイトが欠けています（{end}）{gap}。',
  },
  'reason.files_not_written': {
    en: 'Not written: {files}, as {why}.',
    ja: '{files} は書き出していません: {why}。',
  },
  'reason.files_marked': {
    count: 'sectors',
    en: {
      one: '{files}: {sectors} sector is {mark}.',
      other: '{files}: {sectors} sectors are {mark}.',
    },
    ja: '{files}: {sectors} 個のセクタに{mark}の印があります。',
  },
  'reason.marks_not_looked_at': {
    count: 'sectors',
    en: {
      one: '{sectors} more marked sector was not looked at, so the files cannot be called whole.',
      other: '{sectors} more marked sectors were not looked at, so the files cannot be called whole.',
    },
    ja: '印の付いたセクタがほかに {sectors} 個ありますが調べていないため、ファイルが完全とは言えません。',
  },
  'reason.entry_outside_block': {
    en: '{files}: its directory entry (offset {offset}, length {length}) lies outside the {block} of ' +
        '{blockLength} bytes.',
    ja: '{files}: ディレクトリの項目（オフセット {offset}、長さ {length}）が {blockLength} バイトの' +
        '{block}の外を指しています。',
  },
  'reason.entry_empty': {
    en: 'Directory entries of length 0, so written empty: {files}.',
    ja: 'ディレクトリの項目の長さが 0 なので、空のまま書き出しました: {files}。',
  },
  'reason.directory_marked': {
    en: 'The directory of the {block}, which places {files}, is in a sector {mark} ({at} of {disk}).',
    ja: '{files} の場所を決める{block}のディレクトリが、{mark}の印が付いたセクタにあります（{disk} の {at}）。',
  },
  'reason.block_broke_off': {
    en: 'The {block} broke off past its files: {read} of {expected} bytes read ({end}).',
    ja: '{block}がファイルの後で途切れています: {expected} バイト中 {read} バイトを読みました（{end}）。',
  },
  'reason.run_stopped': {
    en: 'The run stopped at {disk}: the {block} could not be read ({end}).',
    ja: '{disk} で処理が止まりました: {block}を読めませんでした（{end}）。',
  },
  'reason.merge_unresolved': {
    count: 'sectors',
    en: {one: '{sectors} sector has no good copy in any dump.', other: '{sectors} sectors have no good copy in any dump.'},
    ja: '正常な写しがどのダンプにもないセクタが {sectors} 個あります。',
  },
  'reason.merge_conflicts': {
    count: 'sectors',
    en: {one: 'The good copies of {sectors} sector differ.', other: 'The good copies of {sectors} sectors differ.'},
    ja: '正常な写しの内容が異なるセクタが {sectors} 個あります。',
  },
  'reason.merge_left_out': {
    count: 'leftOut',
    en: {one: '{leftOut} dump or disk was not merged.', other: '{leftOut} dumps or disks were not merged.'},
    ja: 'マージしなかったダンプまたはディスクが {leftOut} 個あります。',
  },
  'reason.copy_unreadable': {
    en: 'PROG of {disk} could not be read ({end}); PROG from {kept} is kept.',
    ja: '{disk} の PROG を読めませんでした（{end}）。{kept} の PROG をそのまま使います。',
  },
  'reason.damage_outside_files': {
    count: 'sectors',
    en: {
      one: 'The {block} of {disk} has {sectors} sector {mark} outside its files.',
      other: 'The {block} of {disk} has {sectors} sectors {mark} outside its files.',
    },
    ja: '{disk} の{block}のファイルの外に、{mark}の印が付いたセクタが {sectors} 個あります。',
  },
  'reason.label_sector_marked': {
    en: 'The label sector of {disk} is {mark} ({at}).',
    ja: '{disk} のラベルセクタに{mark}の印があります（{at}）。',
  },
  // How a sector is marked, in a reason (marking.MARK).
  'marking.bad': {en: 'marked bad', ja: '不良'},
  'marking.deleted': {en: 'marked deleted', ja: '削除'},
  'marking.bad_and_deleted': {en: 'marked bad and deleted', ja: '不良と削除'},
  'marking.bad_or_deleted': {en: 'marked bad or deleted', ja: '不良または削除'},
  // Where and why a read stopped (end.END).
  'end.sector_missing': {
    en: 'sector {at} of {disk} is missing',
    ja: '{disk} の {at} のセクタがありません',
  },
  'end.sector_short': {
    en: 'sector {at} of {disk} is short',
    ja: '{disk} の {at} のセクタのデータが足りません',
  },
  'end.file_error': {
    en: 'sector {at} of {disk} could not be read ({error})',
    ja: '{disk} の {at} のセクタを読めませんでした（{error}）',
  },
  // Places the reasons name.
  // A read's end at a sector missing where a record with another C or H lies.
  'place.endOtherId': {
    en: 'sector {at} of {disk} is not there: a record with C {c}, H {h} is in its place',
    ja: '{disk} の {at} のセクタがありません。その位置には C {c}, H {h} のレコードがあります',
  },
  'place.sector': {en: 'track {track}, C {c}, H {h}, R {r}, N {n}', ja: 'トラック {track}、C {c} H {h} R {r} N {n}'},
  'place.disk': {en: 'disk {disk}', ja: 'ディスク {disk}'},
  'place.diskInImage': {en: 'disk {disk} ({image}, its disk {place})', ja: 'ディスク {disk}（{image} の {place} 枚目）'},
  'place.gap': {
    en: '; of those, {absent} are absent from the image and {notReached} are there but were not reached after it',
    ja: '。うち {absent} バイトはイメージになく、{notReached} バイトはイメージにありますが途切れた後なので読んでいません',
  },
  'place.copiesDiffer': {en: ' and the copies differ', ja: '（内容が違います）'},
  'place.copiesAlike': {en: ', the copies alike', ja: '（内容は同じです）'},
  'place.kindMaster': {en: 'master', ja: 'マスター'},
  'place.kindData': {en: 'data', ja: 'データ'},
  'place.kindUser': {en: 'user', ja: 'ユーザー'},
  // What a file that is no D88 image looks like (looks.CODE).
  'looks.zip': {en: ' (it is a ZIP archive: unpack it first)', ja: '（ZIP アーカイブです。先に展開してください）'},
  'looks.lzh': {en: ' (it is an LZH archive: unpack it first)', ja: '（LZH アーカイブです。先に展開してください）'},
  'looks.gzip': {en: ' (it is gzip-compressed: decompress it first)', ja: '（gzip で圧縮されています。先に展開してください）'},
  'looks.7z': {en: ' (it is a 7z archive: unpack it first)', ja: '（7z アーカイブです。先に展開してください）'},
  'looks.rar': {en: ' (it is a RAR archive: unpack it first)', ja: '（RAR アーカイブです。先に展開してください）'},
  'looks.text': {en: ' (it is a text file)', ja: '（テキストファイルです）'},
  'looks.raw_sectors': {
    en: ' (it is a plain dump of sectors without D88 headers: convert it to D88 first)',
    ja: '（D88 のヘッダがないセクタだけのダンプです。先に D88 に変換してください）',
  },
  'place.masterBlock': {en: 'master MUS block', ja: 'マスターの MUS ブロック'},
  'place.dataBlock': {en: 'data MUS block', ja: 'データの MUS ブロック'},

  // Why a file was not written, or is not whole, by the report's code (why.CODE).
  'why.no_master_disk': {en: 'no master disk was found', ja: 'マスターディスクが見つかりません'},
  'why.no_data_disk': {en: 'no data or user disk was found', ja: 'データディスクもユーザーディスクも見つかりません'},
  'why.no_master_disk_in_first_64': {
    en: 'no master disk is among the disks read',
    ja: '読み込んだディスクにマスターディスクがありません',
  },
  'why.no_data_disk_in_first_64': {
    en: 'no data or user disk is among the disks read',
    ja: '読み込んだディスクにデータディスクもユーザーディスクもありません',
  },
  'why.stopped_before_master_disk': {
    en: 'the run stopped before it reached a master disk',
    ja: 'マスターディスクに着く前に処理が止まりました',
  },
  'why.stopped_before_data_disk': {
    en: 'the run stopped before it reached a data or user disk',
    ja: 'データディスクかユーザーディスクに着く前に処理が止まりました',
  },
  'why.block_unreadable': {en: 'the {block} could not be read ({end})', ja: '{block}を読めませんでした（{end}）'},
  'why.first_sector_unreadable': {
    en: 'its first sector could not be read: {end}',
    ja: '最初のセクタを読めませんでした: {end}',
  },
  'why.cannot_create': {en: 'it could not be created ({reason})', ja: 'ファイルを作れませんでした（{reason}）'},
  'why.cannot_write': {en: 'it could not be written ({reason})', ja: 'ファイルに書き込めませんでした（{reason}）'},
  'why.cannot_replace': {
    en: 'it could not be put in place of the old file ({reason})',
    ja: '元のファイルと置き換えられませんでした（{reason}）',
  },
  'why.is_image': {en: 'its name is that of an image being read', ja: '読み込み中のイメージと同じ名前です'},
  'why.nothing_read': {en: 'nothing of it could be read, it is all zeros', ja: '何も読めず、すべて 0 です'},
  'why.only_part_read': {
    en: 'only {read} of {expected} bytes could be read, the rest are zeros',
    ja: '{expected} バイト中 {read} バイトしか読めず、残りは 0 です',
  },

  // What the report says is wrong with an image, by its code (problem.CODE).
  'problem.not_d88': {en: '{image} is not a D88 image{looks}.', ja: '{image} は D88 イメージではありません{looks}。'},
  'problem.disk_cut_short': {
    count: 'bytes',
    en: {
      one: '{image}: {disk} is cut short, its last {bytes} byte is missing.',
      other: '{image}: {disk} is cut short, its last {bytes} bytes are missing.',
    },
    ja: '{image}: {disk} は途中で切れていて、末尾の {bytes} バイトがありません。',
  },
  'problem.disk_size_too_small': {
    en: '{image}: the size field of {disk} ({size}) is too small for a disk header.',
    ja: '{image}: {disk} のサイズ欄（{size}）がディスクヘッダの大きさに足りません。',
  },
  'problem.tracks_outside_disk': {
    count: 'count',
    en: {
      one: '{image}: {count} track entry of {disk} lies outside the disk.',
      other: '{image}: {count} track entries of {disk} lie outside the disk.',
    },
    ja: '{image}: {disk} のトラック表のうち {count} 項目がディスクの外を指しています。',
  },
  'problem.bytes_after_last_disk': {
    count: 'bytes',
    en: {
      one: '{image}: {bytes} byte after the last disk is not read.',
      other: '{image}: {bytes} bytes after the last disk are not read.',
    },
    ja: '{image}: 最後のディスクのあとにある {bytes} バイトは読み込んでいません。',
  },
  'problem.disks_past_limit': {
    count: 'pastDisks',
    en: {
      one: '{image}: {pastDisks} disk past the 64th is not read.',
      other: '{image}: {pastDisks} disks past the 64th are not read.',
    },
    ja: '{image}: 65 枚目以降のディスク {pastDisks} 枚は読み込んでいません。',
  },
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
  'files.colKnown': {en: 'Known good', ja: '照合'},
  'known.matches': {en: '✓ Matches', ja: '✓ 一致'},
  'known.badDump': {en: '⚠ A known bad dump', ja: '⚠ 不良と分かっているダンプ'},
  'known.differs': {en: '✕ Differs', ja: '✕ 違います'},
  'known.notListed': {en: '– Not in the set', ja: '– セットにありません'},
  'known.notChecked': {en: '– Not checked', ja: '– 照合していません'},
  'known.all': {
    en: 'All 24 files match the known-good set {set} of {list}.',
    ja: '24 個のファイルはすべて、{list} の正しいセット {set} と一致します。',
  },
  'known.some': {
    count: 'count',
    en: {
      one: '{count} of the 24 files matches the known-good set {set} of {list}.',
      other: '{count} of the 24 files match the known-good set {set} of {list}.',
    },
    ja: '24 個のファイルのうち {count} 個が、{list} の正しいセット {set} と一致します。',
  },
  'known.none': {en: "No list names the title's files.", ja: 'タイトルのファイルを載せたリストがありません。'},
  'lists.cannotRead': {
    en: 'The list {name} cannot be read (line {line}): {why}.',
    ja: 'リスト {name} を読み込めません（{line} 行目）: {why}。',
  },
  'lists.notXml': {en: 'not well-formed XML', ja: 'XML として正しくありません'},
  'lists.notLogiqx': {en: 'XML, but not a Logiqx DAT', ja: 'XML ですが、Logiqx の DAT ではありません'},
  'lists.badChecksum': {en: 'a {kind} checksum is {digits} hexadecimal digits', ja: '{kind} のチェックサムは 16 進数 {digits} 桁です'},
  'lists.badSize': {en: 'a size is not a number of bytes', ja: 'サイズがバイト数ではありません'},
  'lists.unbalanced': {
    en: 'a block is not closed, or closed once too often',
    ja: '閉じられていないブロック、または余分な閉じかっこがあります',
  },
  'lists.notAList': {en: 'neither a DAT nor a checksum list', ja: 'DAT でもチェックサムのリストでもありません'},
  'lists.notUtf8': {en: 'not UTF-8', ja: 'UTF-8 ではありません'},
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
  'files.doubtful': {
    en: 'Every byte read, but in doubt: see the verdict above',
    ja: 'すべて読めましたが、疑わしい点があります（上の判定を参照）',
  },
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
        'arrow keys move between records. A tap on a thin ring, Enter or a side\'s button enlarges the side.',
    ja: 'リング 1 本が 1 トラックで、いちばん外側から順に並びます。弧 1 つが 1 セクタのレコードで、' +
        'イメージに格納された順に上から時計回りに並びます。レコードにポインタを当てるか、タップするか、' +
        'フォーカスすると詳細が出ます。矢印キーでレコードを移動できます。細いリングをタップするか、Enter キーか' +
        'サイドのボタンを押すと、そのサイドを拡大します。',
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
  'zoom.open': {en: 'Enlarge side {side}', ja: 'サイド {side} を拡大'},
  'zoom.title': {
    en: 'Side {side} enlarged, a row for each track: tap a record for its details.',
    ja: 'サイド {side} の拡大: 1 行が 1 トラックです。レコードをタップすると詳細が出ます。',
  },
  'zoom.back': {en: 'Back to the disc', ja: 'ディスクの図に戻る'},
  'map.previous': {en: 'Previous record', ja: '前のレコード'},
  'map.next': {en: 'Next record', ja: '次のレコード'},
  'map.previousProblem': {en: 'Previous problem', ja: '前の問題'},
  'map.nextProblem': {en: 'Next problem', ja: '次の問題'},
  'map.problems': {
    count: 'count',
    en: {one: '{count} damaged record', other: '{count} damaged records'},
    ja: '問題のあるレコード {count} 個',
  },
  'map.problemsMore': {en: 'And more: the problem buttons step through all.', ja: 'ほかにもあります。問題のボタンですべてたどれます。'},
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
