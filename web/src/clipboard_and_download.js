// Handing a text or a file's bytes to the user: the clipboard and a download.

// Puts `text` on the clipboard. The clipboard's API needs a secure page (https, localhost or
// file://); elsewhere the browser's older copy command does it. Answers whether it worked.
export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    return copied;
  }
}

// Offers `bytes` as a file named `name` for download.
export function saveBytes(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has its own reference by the time this runs.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
